#pragma once

class QAction;
class QWidget;
class TWheelZoom;

// The window's zoom commands, as actions that a menu can show as well.
struct TZoomActions {
    QAction* ZoomIn;
    QAction* ZoomOut;
    QAction* Original;
};

// Gives the window "Vergrößern" (QKeySequence::ZoomIn, Ctrl++, also Ctrl+= where "+" needs
// Shift), "Verkleinern" (QKeySequence::ZoomOut, Ctrl+-) and "Originalgröße" (Ctrl+0): one notch
// of the wheel in or out, and back to the scale of a new scene.
TZoomActions AddZoomShortcuts(QWidget& window, TWheelZoom& zoom);
