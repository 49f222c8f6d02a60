#pragma once

class QWidget;
class TScene;

// Gives the window the keys of the scene's undo stack: QKeySequence::Undo (Ctrl+Z) undoes, and
// QKeySequence::Redo, Ctrl+Y and Ctrl+Shift+Z redo, while the window is active. The keys
// reach the stack also from the window's line edits, which would otherwise take them for
// their own text.
void AddUndoShortcuts(QWidget& window, TScene& scene);
