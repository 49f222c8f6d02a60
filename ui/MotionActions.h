#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TMotionRunner;
class TPoleDrag;
class TScene;
class TTestChargeDrag;

// The commands of the test charges' motion, one QAction each, shared by the picture's menu,
// the menu bar and the keys of the main window: "Start", which reads "Pause" while the motion
// runs (Space), "Zurücksetzen" (Backspace), "Schneller" (+) and "Langsamer" (−). They are
// enabled while the scene has test charges.
struct TMotionActions {
    QAction* StartPause = nullptr;
    QAction* Reset = nullptr;
    QAction* Faster = nullptr;
    QAction* Slower = nullptr;
};
TMotionActions AddMotionActions(QWidget& window, TScene& scene, TMotionRunner& runner);

// Puts a test charge at rest at the picture's pixel, on the snap step of the current Scale:
// one undo step "Probeladung hier starten".
void PlaceTestChargeAt(TScene& scene, QPoint pixel);

// The picture's menu entries for the test charges at the pixel where it was asked for. Over a
// test charge: "Probeladung bearbeiten…" (editCharge with its index) and "Probeladung
// löschen"; over empty space (no pole, no charge): "Probeladung hier starten". Then, with test
// charges in the scene, the motion's commands. Nothing while a pole or a start velocity is
// dragged.
void AddMotionEntries(QMenu& menu, TScene& scene, const TMotionActions& actions, const TPoleDrag& poleDrag,
                      const TTestChargeDrag& chargeDrag, QPoint pixel, const std::function<void(int32_t index)>& editCharge);
