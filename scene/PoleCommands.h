#pragma once

#include "platform/base/Extended.h"

#include <QUndoCommand>

#include <cstdint>
#include <vector>

class TPol;
class TScene;

// The values of one pole. The undo steps hold poles by value and by their index in
// VecCalc->Pols, never by pointer: a step may free a pole that another step brings back as a
// new object.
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

// Every step works on VecCalc and ends in the scene's one redraw, so the picture and the pole
// editor's list follow both ways. Each step either frees poles or creates them, never both, so
// a freed pole's address is not in use again before the editor's list has dropped it.

// Poles that AddPol has just appended, at the given indices (ascending). The first redo only
// redraws; undo removes them, a later redo puts them back at the same places.
class TAddPolesCommand : public QUndoCommand {
public:
    TAddPolesCommand(TScene& scene, const std::vector<int32_t>& indices, const QString& text);
    void undo() override;
    void redo() override;

private:
    struct TAdded {
        int32_t index;
        TPoleValues values;
    };
    TScene& scene_;
    std::vector<TAdded> added_;
    bool applied_ = true;
};

// A pole's values, changed from before to after; redo sets after, undo sets before.
class TChangePoleCommand : public QUndoCommand {
public:
    TChangePoleCommand(TScene& scene, int32_t index, const TPoleValues& before,
                       const TPoleValues& after, const QString& text);
    void undo() override;
    void redo() override;

private:
    TScene& scene_;
    int32_t index_;
    TPoleValues before_;
    TPoleValues after_;
};

// The removal of the pole at index; undo creates it anew at the same index.
class TDeletePoleCommand : public QUndoCommand {
public:
    TDeletePoleCommand(TScene& scene, int32_t index, const QString& text);
    void undo() override;
    void redo() override;

private:
    TScene& scene_;
    int32_t index_;
    TPoleValues values_;
};

// The undo step for the poles that the AddPol calls with these results added (an index, or -1
// for a refused place); without any, only the redraw.
void PerformAddedPoles(TScene& scene, const std::vector<int32_t>& results, const QString& text);
