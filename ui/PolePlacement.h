#pragma once

#include "platform/base/Extended.h"

#include <QPoint>

#include <cstdint>

class QWidget;
class TScene;

// The changes of the pole set that the mouse and the keys make on the picture, each one undo
// step of the scene.

// True, after the message "An dieser Stelle existiert bereits ein Pol!" over owner, when a
// pole lies closer than 0.1 to (x, y, z) in each of x, y and z: the rule of AddPol, which a
// new pole must pass.
bool PlaceTaken(Extended x, Extended y, Extended z, QWidget* owner);

// Creates a pole of this charge at z 0 at the picture's pixel, rounded to the snap step of the
// current Scale; a taken place only gets the message. True when the pole was created.
bool PlacePoleAt(TScene& scene, QPoint pixel, Extended charge, QWidget* owner);

// Removes the pole at index of VecCalc->Pols; nothing when there is none.
void DeletePoleAt(TScene& scene, int32_t index);
