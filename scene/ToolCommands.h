#pragma once

// The changes of the measuring tools (Koordinatensystem->Tools) and of the field zeros' layer,
// each one undo step of the scene (TChangeValueCommand): a placement, a move, a deletion, an
// edit in the dialog, the switch.

#include "field/MeasureTools.h"

#include <QString>

#include <cstdint>

class TScene;

namespace MergeId {
inline constexpr int ToolMove = 10; // the moves of one drag of one tool
} // namespace MergeId

// For TChangeValueCommand.
inline bool SameValue(const TMeasureTools& a, const TMeasureTools& b)
{
    return SameTools(a, b);
}

// The tools as they are now.
TMeasureTools CurrentTools();
// The step from the current tools to after; only the redraw when they are the same. Steps of
// one gesture (non-zero) merge into one.
void ChangeTools(TScene& scene, const TMeasureTools& after, const QString& text, uint64_t gesture = 0);
// Whether the layer of the field zeros is on.
bool FieldZerosShown();
// Switches the layer of the field zeros: "Feldfreie Punkte".
void ShowFieldZeros(TScene& scene, bool on);
