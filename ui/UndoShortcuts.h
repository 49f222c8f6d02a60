#pragma once

#include <functional>

class QUndoStack;
class QWidget;

// Gives the window the keys of the undo stack: QKeySequence::Undo (Ctrl+Z) undoes, and
// QKeySequence::Redo, Ctrl+Y and Ctrl+Shift+Z redo, while the window is active. The keys
// reach the stack also from the window's line edits, which would otherwise take them for
// their own text. beforeStep runs before every undo and redo.
void AddUndoShortcuts(QWidget& window, QUndoStack& stack, std::function<void()> beforeStep);
