#pragma once

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <QUndoCommand>

#include <cstdint>
#include <vector>

class TScene;

// The values of one pole.
struct TPoleValues {
    Extended X = 0;
    Extended Y = 0;
    Extended Z = 0;
    Extended Charge = 0;
};

TPoleValues ValuesOf(const TPol& pole);
void SetValues(TPol& pole, const TPoleValues& values);
// Equal in every field; a NaN counts as equal to a NaN.
bool SameValues(const TPoleValues& a, const TPoleValues& b);
inline bool SameValue(const TPoleValues& a, const TPoleValues& b) { return SameValues(a, b); }

// The steps that create and free poles. They hold poles by value and by identity: a pole that
// a step frees comes back with its identity and at its index, so the steps after it and the
// pole editor's list find it again. A pole's change of values is a TChangeValueCommand
// (scene/ChangeValueCommand.h), made by MakeChangePoleCommand.

// Appends poles with these values, in this order, as AddPol does: one whose place is taken
// already is passed over, and a step whose places are all taken is obsolete (no step). Undo
// removes them, a later redo puts them back at the same places.
class TAddPolesCommand : public QUndoCommand {
public:
    TAddPolesCommand(TScene& scene, const std::vector<TPoleValues>& poles, const QString& text);
    void undo() override;
    void redo() override;

private:
    struct TAdded {
        TPoleValues values;
        int32_t index = -1; // where the first redo put it
        TPoleId id = 0;
    };
    TScene& scene_;
    std::vector<TAdded> added_;
    bool placed_ = false;
};

// The removal of the pole at index; undo creates it anew at the same index, with its identity.
// A step for an index without a pole is obsolete.
class TDeletePoleCommand : public QUndoCommand {
public:
    TDeletePoleCommand(TScene& scene, int32_t index, const QString& text);
    void undo() override;
    void redo() override;

private:
    TScene& scene_;
    int32_t index_;
    TPoleId id_ = 0;
    TPoleValues values_;
};

// The step that changes the pole of this identity from before to after. Steps with the same
// gesture (non-zero) for the same pole merge: the moves of one drag become one step.
QUndoCommand* MakeChangePoleCommand(TScene& scene, TPoleId id, const TPoleValues& before,
                                    const TPoleValues& after, const QString& text, uint64_t gesture = 0);

// The pole of this identity in VecCalc->Pols, or nullptr; and its index there, or -1.
TPol* PoleById(TPoleId id);
int32_t PoleIndex(TPoleId id);
