#include "scene/PoleCommands.h"

#include "field/Vektor.h"
#include "scene/Model.h"
#include "scene/Scene.h"

#include <cmath>

namespace {

bool Same(Extended a, Extended b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Puts a pole with these values at index of the pole set.
void InsertPole(int32_t index, const TPoleValues& v)
{
    if (!ModelExists())
        return;
    VecCalc->Count(); // packs, so the index counts only poles
    VecCalc->Pols.Insert(index, new TPol(v.X, v.Y, v.Z, v.Charge));
}

} // namespace

TPoleValues ValuesOf(const TPol& pole)
{
    return {pole.X, pole.Y, pole.Z, pole.Charge};
}

void SetValues(TPol& pole, const TPoleValues& values)
{
    pole.X = values.X;
    pole.Y = values.Y;
    pole.Z = values.Z;
    pole.Charge = values.Charge;
}

bool SameValues(const TPoleValues& a, const TPoleValues& b)
{
    return Same(a.X, b.X) && Same(a.Y, b.Y) && Same(a.Z, b.Z) && Same(a.Charge, b.Charge);
}

TAddPolesCommand::TAddPolesCommand(TScene& scene, const std::vector<int32_t>& indices,
                                   const QString& text)
    : QUndoCommand(text), scene_(scene)
{
    for (int32_t index : indices)
        if (const TPol* pole = ExistingPol(index))
            added_.push_back({index, ValuesOf(*pole)});
}

void TAddPolesCommand::undo()
{
    // From the back, so that the indices in front stay valid.
    for (size_t i = added_.size(); i-- > 0;)
        if (TPol* pole = ExistingPol(added_[i].index))
            VecCalc->Pols.Remove(pole);
    applied_ = false;
    scene_.Redraw();
}

void TAddPolesCommand::redo()
{
    if (!applied_)
        for (const TAdded& pole : added_)
            InsertPole(pole.index, pole.values);
    applied_ = true;
    scene_.Redraw();
}

TChangePoleCommand::TChangePoleCommand(TScene& scene, int32_t index, const TPoleValues& before,
                                       const TPoleValues& after, const QString& text)
    : QUndoCommand(text), scene_(scene), index_(index), before_(before), after_(after)
{
}

void TChangePoleCommand::undo()
{
    if (TPol* pole = ExistingPol(index_))
        SetValues(*pole, before_);
    scene_.Redraw();
}

void TChangePoleCommand::redo()
{
    if (TPol* pole = ExistingPol(index_))
        SetValues(*pole, after_);
    scene_.Redraw();
}

TDeletePoleCommand::TDeletePoleCommand(TScene& scene, int32_t index, const QString& text)
    : QUndoCommand(text), scene_(scene), index_(index)
{
    if (const TPol* pole = ExistingPol(index))
        values_ = ValuesOf(*pole);
    else
        setObsolete(true);
}

void TDeletePoleCommand::undo()
{
    InsertPole(index_, values_);
    scene_.Redraw();
}

void TDeletePoleCommand::redo()
{
    if (TPol* pole = ExistingPol(index_))
        VecCalc->Pols.Remove(pole);
    scene_.Redraw();
}

void PerformAddedPoles(TScene& scene, const std::vector<int32_t>& results, const QString& text)
{
    std::vector<int32_t> added;
    for (int32_t index : results)
        if (index >= 0)
            added.push_back(index);
    if (added.empty())
        scene.Redraw();
    else
        scene.Push(new TAddPolesCommand(scene, added, text));
}
