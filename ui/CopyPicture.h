#pragma once

class QWidget;

// Gives the window QKeySequence::Copy (Ctrl+C): it puts the picture of Koordinatensystem, as
// the paint area shows it, on the clipboard as an image.
void AddCopyPictureShortcut(QWidget& window);
