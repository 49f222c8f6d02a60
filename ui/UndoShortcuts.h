#pragma once

class QAction;
class QWidget;
class TScene;

// The window's undo and redo commands, as actions that a menu can show as well.
struct TUndoActions {
    QAction* Undo;
    QAction* Redo;
};

// Gives the window the keys of the scene's undo stack: QKeySequence::Undo (Ctrl+Z) undoes, and
// Ctrl+Y (the key a menu shows), QKeySequence::Redo and Ctrl+Shift+Z redo, while the window is
// active. The keys
// reach the stack also from the window's line edits, which would otherwise take them for
// their own text. The actions are "Rückgängig" and "Wiederherstellen", enabled while the stack
// has a step for them.
TUndoActions AddUndoShortcuts(QWidget& window, TScene& scene);
