#pragma once

#include <QSize>

class QAction;
class QWidget;
class TScene;

// Gives the window the keys Ctrl+E for "Bild exportieren…", as an action that the picture's
// menu shows as well: it writes the picture as the paint area shows it (the same region, the
// same layers) to a PNG, SVG or PDF file, the format by the suffix of the name chosen in the
// save dialog. The dialog starts in the folder of the last export, or else in that of the
// scene's file. A failure is told in a message box over the window and changes nothing; an
// existing file is replaced whole or not at all.
QAction* AddExportPictureShortcut(QWidget& window, TScene& scene, const QWidget& paintArea);
