/*
 * Turns changes of the pole set into undo steps that remember a pole by index and values, not by
 * pointer, since undoing a deletion creates a new TPol. Added poles are already in the list when
 * their command is built, while a change or deletion takes effect in the command's first redo.
 * Undo and redo end with a redraw, even when they find no pole.
 */
#include "ui/PoleCommands.h"

#include "field/Vektor.h"
#include "ui/Main.h"

#include <QUndoStack>

#include <cmath>
#include <memory>

namespace {

// NaN counts as equal to NaN, so a pole that holds one does not look changed when it is not.
bool Same(Extended a, Extended b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

TPolValues ValuesOf(const TPol& pole)
{
    return {pole.X, pole.Y, pole.Z, pole.Charge};
}

void SetValues(TPol& pole, const TPolValues& values)
{
    pole.X = values.X;
    pole.Y = values.Y;
    pole.Z = values.Z;
    pole.Charge = values.Charge;
}

bool SameValues(const TPolValues& a, const TPolValues& b)
{
    return Same(a.X, b.X) && Same(a.Y, b.Y) && Same(a.Z, b.Z) && Same(a.Charge, b.Charge);
}

TAddPolesCommand::TAddPolesCommand(const std::vector<int32_t>& indices, const QString& text)
    : QUndoCommand(text)
{
    for (int32_t index : indices)
        if (const TPol* pole = ExistingPol(index))
            added_.push_back({index, ValuesOf(*pole)});
}

void TAddPolesCommand::undo()
{
    // From the back, so that the indices in front stay valid.
    for (auto it = added_.rbegin(); it != added_.rend(); ++it)
        if (TPol* pole = ExistingPol(it->index))
            VecCalc->Pols.Remove(pole);
    applied_ = false;
    RedrawScene();
}

void TAddPolesCommand::redo()
{
    // A redo without an undo before it must not insert poles that are already in the list.
    if (!applied_ && ModelExists()) {
        for (const TAdded& pole : added_) {
            const TPolValues& v = pole.values;
            VecCalc->Count(); // packs, so the index counts only poles
            VecCalc->Pols.Insert(pole.index, new TPol(v.X, v.Y, v.Z, v.Charge));
        }
    }
    applied_ = true;
    RedrawScene();
}

TChangePolCommand::TChangePolCommand(int32_t index, const TPolValues& before,
                                     const TPolValues& after, const QString& text)
    : QUndoCommand(text), index_(index), before_(before), after_(after)
{
}

void TChangePolCommand::undo()
{
    if (TPol* pole = ExistingPol(index_))
        SetValues(*pole, before_);
    RedrawScene();
}

void TChangePolCommand::redo()
{
    if (TPol* pole = ExistingPol(index_))
        SetValues(*pole, after_);
    RedrawScene();
}

TDeletePolCommand::TDeletePolCommand(int32_t index, const QString& text)
    : QUndoCommand(text), index_(index)
{
    // Without a pole there are no values to restore; the stack discards an obsolete command
    // instead of keeping it as a step.
    if (const TPol* pole = ExistingPol(index))
        values_ = ValuesOf(*pole);
    else
        setObsolete(true);
}

void TDeletePolCommand::undo()
{
    if (ModelExists()) {
        VecCalc->Count(); // packs, so the index counts only poles
        VecCalc->Pols.Insert(index_, new TPol(values_.X, values_.Y, values_.Z, values_.Charge));
    }
    RedrawScene();
}

void TDeletePolCommand::redo()
{
    if (TPol* pole = ExistingPol(index_))
        VecCalc->Pols.Remove(pole);
    RedrawScene();
}

// Takes ownership of the command. The push runs redo at once, so callers must not run it
// themselves; without a stack redo runs here and the command is freed, leaving nothing to undo.
void PerformPoleStep(QUndoCommand* command)
{
    if (Form1 != nullptr && Form1->UndoStack != nullptr) {
        Form1->UndoStack->push(command);
        return;
    }
    const std::unique_ptr<QUndoCommand> once(command);
    once->redo();
}

// Negative results are left out: {4, -1, 5} records 4 and 5. The order is kept, and it must be
// ascending for the undo from the back to work.
void PerformAddedPoles(const std::vector<int32_t>& results, const QString& text)
{
    std::vector<int32_t> added;
    for (int32_t index : results)
        if (index >= 0)
            added.push_back(index);
    if (added.empty())
        RedrawScene();
    else
        PerformPoleStep(new TAddPolesCommand(added, text));
}
