#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>

class QMenu;
class QWidget;
class TPoleDrag;
class TScene;

// The picture's menu entries for the poles, for the pixel of the paint area where the menu
// was asked for. Over a pole's disc (the disc a press would grab): "Pol bearbeiten…", which
// calls editPole with the pole's index, and "Pol löschen". Over empty space: "Positiven Pol
// hier einfügen" and "Negativen Pol hier einfügen", charge +1 or -1 at z 0 on the snap step.
// Each entry is one undo step; a taken place gets the message over the paint area's window.
// Nothing while a pole is dragged.
void AddPoleEntries(QMenu& menu, TScene& scene, const TPoleDrag& drag, QWidget& paintArea,
                    QPoint pixel, const std::function<void(int32_t index)>& editPole);

// The Delete key in window deletes the pole under the pointer, when the pointer rests on a
// pole's disc of the paint area and no pole is dragged.
void AddDeletePoleKey(QWidget& window, TScene& scene, const TPoleDrag& drag);
