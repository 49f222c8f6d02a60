#pragma once

class QAction;
class QObject;
class TScene;

// A checkable action "Linien ∝ Ladung" for the picture's context menu: it switches the field
// lines in proportion to charge on or off through the scene, and its check mark follows the
// scene's option on every redraw, however it was changed (the settings dialog, an opened
// scene, a new one).
QAction* MakeLinesByChargeAction(TScene& scene, QObject* parent);
