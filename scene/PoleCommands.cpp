/*
 * Carries out the undoable adding, deleting and changing of poles in the global VecCalc. Steps
 * keep values and a TPoleId instead of a pointer, because a removed pole comes back as a new TPol,
 * and PoleById finds the current one. The constructors leave the model alone; redo makes the
 * change, first when QUndoStack pushes the step. Undo and redo must alternate, as a stored index
 * fits only the pole set in which it was taken.
 */
#include "scene/PoleCommands.h"

#include "field/Vektor.h"
#include "scene/ChangeValueCommand.h"
#include "scene/Scene.h"

#include <cmath>

namespace {

// A NaN differs from itself under ==, so without the second test a pole with a NaN coordinate
// would look changed when nothing was edited.
bool Same(Extended a, Extended b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Puts a pole with these values and this identity at index of the pole set.
void InsertPole(int32_t index, const TPoleValues& v, TPoleId id)
{
    VecCalc->Count(); // packs, so the index counts only poles
    auto* pole = new TPol(v.X, v.Y, v.Z, v.Charge);
    pole->Id = id;
    VecCalc->Pols.Insert(index, pole);
}

void RemovePole(TPoleId id)
{
    if (TPol* pole = PoleById(id))
        VecCalc->Pols.Remove(pole);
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

TPol* PoleById(TPoleId id)
{
    const int32_t index = PoleIndex(id);
    return index >= 0 ? VecCalc->Pols[index] : nullptr;
}

int32_t PoleIndex(TPoleId id)
{
    // Count() packs the list first, so the loop meets no empty entries.
    const int32_t count = VecCalc->Count();
    for (int32_t i = 0; i < count; ++i)
        if (VecCalc->Pols[i]->Id == id)
            return i;
    return -1;
}

TAddPolesCommand::TAddPolesCommand(TScene& scene, const std::vector<TPoleValues>& poles,
                                   const QString& text)
    : QUndoCommand(text), scene_(scene)
{
    // AddPol's rule: a place closer than this to a pole on every axis is taken.
    constexpr Extended taken = 0.1L;
    // Checks only against poles already in the model: two new entries at (1, 1, 1) both pass here,
    // and the first redo drops the second.
    for (const TPoleValues& values : poles)
        if (!VecCalc->PolExists(values.X, values.Y, values.Z, taken))
            added_.push_back({values});
    setObsolete(added_.empty());
}

void TAddPolesCommand::redo()
{
    if (!placed_) {
        // The first time by AddPol, which passes over a place that an earlier pole of this
        // step has taken.
        placed_ = true;
        std::vector<TAdded> added;
        for (TAdded& pole : added_) {
            pole.index = VecCalc->AddPol(pole.values.X, pole.values.Y, pole.values.Z, pole.values.Charge);
            if (pole.index >= 0) {
                pole.id = VecCalc->Pols[pole.index]->Id;
                added.push_back(pole);
            }
        }
        // Keeps just the poles that were really placed, so a later redo never inserts at index -1.
        added_ = std::move(added);
    } else {
        // Goes in the order of placing, lowest index first: with poles at 3 and 4, index 4 exists
        // only once 3 is filled again.
        for (const TAdded& pole : added_)
            InsertPole(pole.index, pole.values, pole.id);
    }
    scene_.Redraw();
}

void TAddPolesCommand::undo()
{
    for (const TAdded& pole : added_)
        RemovePole(pole.id);
    scene_.Redraw();
}

TDeletePoleCommand::TDeletePoleCommand(TScene& scene, int32_t index, const QString& text)
    : QUndoCommand(text), scene_(scene), index_(index)
{
    if (index >= 0 && index < VecCalc->Count()) {
        const TPol& pole = *VecCalc->Pols[index];
        id_ = pole.Id;
        values_ = ValuesOf(pole);
    } else {
        setObsolete(true);
    }
}

void TDeletePoleCommand::undo()
{
    InsertPole(index_, values_, id_);
    scene_.Redraw();
}

void TDeletePoleCommand::redo()
{
    RemovePole(id_);
    scene_.Redraw();
}

QUndoCommand* MakeChangePoleCommand(TScene& scene, TPoleId id, const TPoleValues& before,
                                    const TPoleValues& after, const QString& text, uint64_t gesture)
{
    // Looks the pole up at each call, since undoing a deletion in between replaces the object;
    // without the pole nothing is written.
    const auto write = [id](const TPoleValues& values) {
        if (TPol* pole = PoleById(id))
            SetValues(*pole, values);
    };
    return new TChangeValueCommand<TPoleValues>(scene, text, before, after, write,
                                                gesture != 0 ? MergeId::PoleMove : MergeId::None, gesture);
}
