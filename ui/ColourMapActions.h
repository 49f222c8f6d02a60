#pragma once

class QAction;
class QObject;
class TScene;

// The two checkable actions of the colour maps, "Potentialkarte" and "Feldstärkekarte", shared
// by the menu bar's "Ansicht" and the picture's context menu. At most one map is on: checking
// one switches the other off, in the same step of the scene. Their check marks follow the
// scene's layers on every redraw, however they were changed (undo, an opened scene).
struct TColourMapActions {
    QAction* PotentialMap = nullptr;
    QAction* FieldStrengthMap = nullptr;
};
TColourMapActions MakeColourMapActions(TScene& scene, QObject* parent);
