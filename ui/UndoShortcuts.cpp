/*
 * Gives a window its undo and redo keys and ties them to the scene's undo stack. The stack's
 * signals enable and disable the two actions, and the actions call the scene's Undo and Redo. A
 * filter on the window's line edits keeps the edits from taking these keys as long as the matching
 * action is enabled; otherwise they remain for the undo of the typed text.
 */
#include "ui/UndoShortcuts.h"

#include "scene/Scene.h"
#include "ui/Controls.h"
#include "ui/Language.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QUndoStack>
#include <QWidget>

namespace {

// Ctrl+Y first, the key menus show, on every platform; then the platform's own and
// Ctrl+Shift+Z.
QList<QKeySequence> RedoKeys()
{
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    // The platform's list may already hold Ctrl+Y or Ctrl+Shift+Z, and each key is to be listed
    // once.
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!keys.contains(key))
            keys.append(key);
    if (const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); !keys.contains(shiftZ))
        keys.append(shiftZ);
    return keys;
}

// Keeps an edit from claiming the undo and redo keys while the stack has a step for them.
class TUndoKeysFilter : public QObject {
public:
    TUndoKeysFilter(const QAction* undo, const QAction* redo, QObject* parent)
        : QObject(parent), undo_(undo), redo_(redo)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt asks the focused widget with this event before it runs a shortcut; a widget that
        // accepts it gets the key as ordinary input. Returning true below keeps the event from the
        // edit, which therefore cannot accept it.
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const QKeySequence key(static_cast<const QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : {undo_, redo_})
            if (action->isEnabled() && action->shortcuts().contains(key))
                return true; // not accepted: the shortcut runs
        return false;
    }

private:
    const QAction* undo_;
    const QAction* redo_;
};

QAction* AddStepAction(QWidget& window, const QList<QKeySequence>& keys, bool enabled)
{
    QAction* action = AddWindowShortcut(window, keys);
    action->setEnabled(enabled);
    return action;
}

} // namespace

TUndoActions AddUndoShortcuts(QWidget& window, TScene& scene)
{
    const QUndoStack& stack = *scene.UndoStack();
    // The stack signals changes alone, so the state at the start has to be passed in.
    QAction* undo = AddStepAction(window, QKeySequence::keyBindings(QKeySequence::Undo), stack.canUndo());
    QAction* redo = AddStepAction(window, RedoKeys(), stack.canRedo());
    // One callback sets both texts, so redo must live as long as undo.
    KeepTranslated(*undo, [undo, redo] {
        undo->setText(QCoreApplication::translate("UndoShortcuts", "Rückgängig"));
        redo->setText(QCoreApplication::translate("UndoShortcuts", "Wiederherstellen"));
    });
    QObject::connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    QObject::connect(undo, &QAction::triggered, &scene, &TScene::Undo);
    QObject::connect(redo, &QAction::triggered, &scene, &TScene::Redo);

    auto* filter = new TUndoKeysFilter(undo, redo, &window);
    // Reaches the edits that exist at this moment, at any depth, so the window's controls have to
    // be built before this call.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
    return {undo, redo};
}
