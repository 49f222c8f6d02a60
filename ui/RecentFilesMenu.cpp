/*
 * Builds the menu of recent files from TRememberedState and opens the one chosen. The menu holds
 * no list of its own: a change of the list or of the language runs Rebuild, which makes all
 * entries anew. The choices therefore run queued, after the menu's own event handling, and carry
 * what they need by value or as references to objects that must outlive them.
 */
#include "ui/RecentFilesMenu.h"

#include "platform/Dialogs.h"
#include "ui/Language.h"
#include "ui/RememberedState.h"
#include "ui/SceneFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <functional>

namespace {

struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(RecentFilesMenu)
};

void OpenRecent(const QString& path, TSceneFiles& files, QWidget* owner)
{
    // Checked at the choice, not when the menu is built, since a file can vanish in between.
    if (!QFileInfo::exists(path)) {
        ShowMessage(TTexts::tr("Die Datei „%1“ gibt es nicht mehr; sie wird aus der Liste entfernt.")
                        .arg(QDir::toNativeSeparators(path)),
                    owner);
        // Fetched only now, after the modal message, and tested for null since a run can be
        // without a remembered state.
        if (TRememberedState* state = TRememberedState::Current())
            state->RemoveRecentFile(path);
        return;
    }
    files.OpenFile(path, owner);
}

// Runs the choice once the menu has closed: it may rebuild the menu, freeing the entry chosen,
// and its question and messages are modal.
void AfterTheMenu(QObject* context, std::function<void()> choice)
{
    // With context as the receiver, a queued choice is dropped if that object is destroyed first.
    QMetaObject::invokeMethod(context, std::move(choice), Qt::QueuedConnection);
}

void Rebuild(QMenu& menu, TSceneFiles& files, QWidget* owner)
{
    // Deletes the old entries the menu owns, and their connections with them.
    menu.clear();
    const TRememberedState* state = TRememberedState::Current();
    const QStringList recent = state != nullptr ? state->RecentFiles() : QStringList();
    for (const QString& path : recent) {
        QAction* entry = menu.addAction(QDir::toNativeSeparators(path));
        entry->setData(path);
        // The path is captured by value because the entry and the local list are gone by the time
        // the queued call runs.
        QObject::connect(entry, &QAction::triggered, &files, [path, &files, owner] {
            AfterTheMenu(&files, [path, &files, owner] { OpenRecent(path, files, owner); });
        });
    }
    if (!recent.isEmpty()) {
        menu.addSeparator();
        QAction* clear = menu.addAction(TTexts::tr("Liste leeren"));
        QObject::connect(clear, &QAction::triggered, &files, [&files] {
            AfterTheMenu(&files, [] {
                if (TRememberedState* state = TRememberedState::Current())
                    state->ClearRecentFiles();
            });
        });
    }
    menu.menuAction()->setEnabled(!recent.isEmpty());
}

} // namespace

void FillRecentFilesMenu(QMenu& menu, TSceneFiles& files, QWidget* owner)
{
    Rebuild(menu, files, owner);
    OnLanguageChange(menu, [&menu, &files, owner] { Rebuild(menu, files, owner); });
    // The menu is the context: the lambda refers to it and must not be called after it is
    // destroyed.
    if (TRememberedState* state = TRememberedState::Current())
        QObject::connect(state, &TRememberedState::RecentFilesChanged, &menu,
                         [&menu, &files, owner] { Rebuild(menu, files, owner); });
}
