#pragma once

class QWidget;
class TScene;

// Gives the window QKeySequence::Copy (Ctrl+C): it puts the scene's picture, as the paint area
// shows it, on the clipboard as an image: at the window's device pixel ratio, in device pixels.
void AddCopyPictureShortcut(QWidget& window, const TScene& scene);
