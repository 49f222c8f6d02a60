#pragma once

#include "field/TestCharge.h"

#include <QString>

#include <cstdint>

class TScene;

// The changes of the test charges, each one undo step of the scene (a TChangeValueCommand of
// the whole list): placing one, changing one's values, removing one. Either way of the step
// sets every charge's shown time to 0, since a changed start starts the motion anew, and ends
// in the redraw. An index out of range, or values equal to the present ones, push nothing.
void PlaceTestCharge(TScene& scene, const TTestCharge& charge, const QString& text);
void ChangeTestCharge(TScene& scene, int32_t index, const TTestCharge& values, const QString& text);
void RemoveTestCharge(TScene& scene, int32_t index, const QString& text);
