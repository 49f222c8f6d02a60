#pragma once

class QAction;
class QWidget;
class TScene;

// Gives the window QKeySequence::Copy (Ctrl+C): it puts the scene's picture, as the paint area
// shows it, on the clipboard as an image: at the window's device pixel ratio, in device pixels.
// A picture still being drawn for the last change is waited for: the copy is of the scene as
// it is. The action, "Bild kopieren", is the one a menu shows as well.
QAction* AddCopyPictureShortcut(QWidget& window, TScene& scene);
