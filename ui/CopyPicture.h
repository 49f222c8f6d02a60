#pragma once

class QWidget;
class TScene;

// Gives the window QKeySequence::Copy (Ctrl+C): it puts the scene's picture, as the paint area
// shows it, on the clipboard as an image.
void AddCopyPictureShortcut(QWidget& window, const TScene& scene);
