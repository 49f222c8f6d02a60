/*
 * Carries out the file commands on one scene, whether they come from a window's actions, from a
 * dropped file or from a direct call. A command that would replace the scene passes MayReplace
 * first; only then does new content reach the scene through its New or Load. Saving goes through
 * Save or SaveAs to SaveTo, and MayReplace takes the same path when the user keeps the changes.
 * Remember notes the folder and the file after a success, and StartFolder reads the folder back
 * for the next dialog.
 */
#include "ui/SceneFiles.h"

#include "platform/Dialogs.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "ui/Controls.h"
#include "ui/Language.h"
#include "ui/RememberedState.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Translated on each call, so a dialog opened after a language change shows the new text.
QString Filter()
{
    return QCoreApplication::translate("SceneFiles", "Kelmora-Szenen (*.kelmora)");
}

const QString Suffix = QStringLiteral("kelmora");

// The local .kelmora file that the drag carries, or an empty text.
QString DroppedSceneFile(const QMimeData* mime)
{
    // The null check comes first because the mime data is used right after it.
    if (mime == nullptr || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // Exactly one local file counts: two scenes dropped together, or a web address, give an empty
    // text.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    // QFileInfo::suffix is the part after the last dot, without the dot, so "a.b.KELMORA" yields
    // "KELMORA" and matches.
    return QFileInfo(path).suffix().compare(Suffix, Qt::CaseInsensitive) == 0 ? path : QString();
}

// An event filter, so that a window takes drops without overriding its own handlers. It is a child
// of the window and is freed with it.
class TSceneFileDrop : public QObject {
public:
    TSceneFileDrop(QWidget& window, TSceneFiles& files) : QObject(&window), window_(window), files_(files) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!DroppedSceneFile(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            // Consumed in either case: an unsuitable drag is not accepted here, and the window's
            // own handlers do not see it.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // The path is taken out now and captured by value below, because the queued call runs
            // when the event and its mime data are gone.
            const QString path = DroppedSceneFile(drop->mimeData());
            if (path.isEmpty())
                return true;
            drop->acceptProposedAction();
            // After the drop has ended: the question and the message box are modal.
            QMetaObject::invokeMethod(
                &files_, [this, path] { files_.OpenFile(path, &window_); }, Qt::QueuedConnection);
            return true;
        }
        return false;
    }

private:
    QWidget& window_;
    TSceneFiles& files_;
};

// text: the action's German text, translated in the context "SceneFiles".
QAction* AddFileAction(QWidget& window, const char* text, const QList<QKeySequence>& keys)
{
    // The lambda keeps text as a bare pointer, so text must outlive the action; the callers pass
    // string literals.
    QAction* action = AddWindowShortcut(window, keys);
    KeepTranslated(*action, [action, text] { action->setText(QCoreApplication::translate("SceneFiles", text)); });
    return action;
}

} // namespace

// The reference is to one static vector whose entries each call overwrites, so labels read through
// an older reference change as well.
const std::vector<TReadyScene>& ReadyScenes()
{
    // QT_TRANSLATE_NOOP only marks the labels for the translation tools; the table keeps the
    // German source text, and the loop below looks up the translation.
    static const struct {
        const char* label;
        const char* resource;
    } table[] = {
        {QT_TRANSLATE_NOOP("SceneFiles", "Dipol"), ":/scenes/example.kelmora"},
        {QT_TRANSLATE_NOOP("SceneFiles", "Zwei gleiche Ladungen"), ":/scenes/like-charges.kelmora"},
        {QT_TRANSLATE_NOOP("SceneFiles", "+2 und −1"), ":/scenes/plus2-minus1.kelmora"},
        {QT_TRANSLATE_NOOP("SceneFiles", "Quadrupol"), ":/scenes/quadrupole.kelmora"},
        {QT_TRANSLATE_NOOP("SceneFiles", "Zwei Ladungsreihen"), ":/scenes/two-rows.kelmora"},
        {QT_TRANSLATE_NOOP("SceneFiles", "Ladung vor leitender Ebene mit Spiegelladung"), ":/scenes/mirror-charge.kelmora"},
    };
    static std::vector<TReadyScene> scenes(std::size(table));
    // The labels in the language of the moment, which may have changed since the last call.
    for (size_t i = 0; i < scenes.size(); ++i)
        scenes[i] = {QCoreApplication::translate("SceneFiles", table[i].label), QString::fromLatin1(table[i].resource)};
    return scenes;
}

TSceneFiles::TSceneFiles(TScene& scene, QObject* parent)
    : QObject(parent), scene_(scene)
{
}

void TSceneFiles::NewScene(QWidget* owner)
{
    // With unsaved changes and "Abbrechen" the scene is not touched.
    if (MayReplace(owner))
        scene_.New();
}

void TSceneFiles::Open(QWidget* owner)
{
    // The question comes before the file dialog, so a user who discards the changes and then
    // cancels the dialog still has the old scene.
    if (!MayReplace(owner))
        return;
    const QString path = AskFileName(TFileDialogKind::Open, owner, QCoreApplication::translate("SceneFiles", "Öffnen"),
                                     StartFolder(true), Filter(), Suffix);
    // An empty path means that no file was chosen. The absolute form keeps the scene's file name
    // independent of the working directory.
    if (!path.isEmpty())
        Load(path, QFileInfo(path).absoluteFilePath(), owner);
}

void TSceneFiles::OpenFile(const QString& path, QWidget* owner)
{
    if (MayReplace(owner))
        Load(path, QFileInfo(path).absoluteFilePath(), owner);
}

void TSceneFiles::OpenReadyScene(const TReadyScene& ready, QWidget* owner)
{
    // The empty file name keeps the resource path out of the recent files and makes a later Save
    // ask for a name.
    if (MayReplace(owner))
        Load(ready.resource, QString(), owner);
}

bool TSceneFiles::Restore(const TSceneData& data, const QString& fileName, QWidget* owner)
{
    if (!MayReplace(owner))
        return false;
    scene_.Load(data, fileName);
    // Must follow Load, so that the mark applies to the recovered content: it counts as unsaved,
    // and MayReplace asks before it is lost.
    scene_.MarkUnsaved();
    if (!fileName.isEmpty())
        Remember(fileName, true);
    return true;
}

bool TSceneFiles::Save(QWidget* owner)
{
    // Without a file name the result is that of SaveAs, so a cancelled name dialog gives false
    // here as well.
    if (scene_.FileName().isEmpty())
        return SaveAs(owner);
    return SaveTo(scene_.FileName(), owner);
}

bool TSceneFiles::SaveAs(QWidget* owner)
{
    const QString start = scene_.FileName().isEmpty() ? StartFolder(false) : scene_.FileName();
    const QString path = AskFileName(TFileDialogKind::Save, owner, QCoreApplication::translate("SceneFiles", "Speichern unter"), start, Filter(), Suffix);
    if (path.isEmpty())
        return false;
    // The scene takes the new name only in SaveTo, after the write, so a cancelled or failed save
    // leaves the old name in place.
    return SaveTo(QFileInfo(path).absoluteFilePath(), owner);
}

// An unmodified scene passes without a question. Otherwise the answer decides, and a save that
// fails or is cancelled counts as keeping the scene.
bool TSceneFiles::MayReplace(QWidget* owner)
{
    if (!scene_.Modified())
        return true;
    // Only the file's own name appears in the question, without its folder.
    const QString name = scene_.FileName().isEmpty()
                             ? QCoreApplication::translate("SceneFiles", "Unbenannt")
                             : QFileInfo(scene_.FileName()).fileName();
    const QString question = QCoreApplication::translate("SceneFiles", "Änderungen an „%1“ speichern?").arg(name);
    // "Speichern" without a file asks for a name; cancelling that dialog keeps the scene.
    switch (AskSaveChanges(question, owner)) {
    case TSaveAnswer::Save:
        // The result of the save is the answer: replacing the scene after a failed write would
        // lose the changes.
        return Save(owner);
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

void TSceneFiles::Load(const QString& path, const QString& fileName, QWidget* owner)
{
    TSceneData data;
    QString error;
    // The file is read into a local object first, so a read error returns before the scene is
    // touched.
    if (!ReadSceneFile(path, data, error)) {
        ShowMessage(error, owner);
        return;
    }
    scene_.Load(data, fileName);
    if (!fileName.isEmpty())
        Remember(fileName, true);
}

bool TSceneFiles::SaveTo(const QString& path, QWidget* owner)
{
    QString error;
    if (!SaveSceneFile(path, scene_.Data(), error)) {
        // The scene keeps its file name and its modified mark.
        ShowMessage(error, owner);
        return false;
    }
    // Only reached after a successful write; marking earlier would make MayReplace let unsaved
    // changes go without a question.
    scene_.MarkSaved(path);
    Remember(path, false);
    return true;
}

void TSceneFiles::Remember(const QString& path, bool opened)
{
    using TFolder = TRememberedState::TFolder;
    // Without a current remembered state nothing is recorded, and the command itself still
    // succeeds.
    if (TRememberedState* state = TRememberedState::Current()) {
        state->SetFolder(opened ? TFolder::Open : TFolder::Save, QFileInfo(path).absolutePath());
        state->AddRecentFile(path);
    }
}

QString TSceneFiles::StartFolder(bool opened) const
{
    using TFolder = TRememberedState::TFolder;
    const TRememberedState* state = TRememberedState::Current();
    if (state == nullptr)
        return {};
    const QString first = state->Folder(opened ? TFolder::Open : TFolder::Save);
    // If only a save to /a has been remembered, Open finds its own folder empty and starts in /a.
    // With neither folder set the result is empty.
    return first.isEmpty() ? state->Folder(opened ? TFolder::Save : TFolder::Open) : first;
}

TSceneFileActions AddSceneFileShortcuts(QWidget& window, TSceneFiles& files)
{
    // The initializers fill the struct by position, so their order must stay that of its members:
    // New, Open, Save, SaveAs.
    const TSceneFileActions actions{
        AddFileAction(window, QT_TRANSLATE_NOOP("SceneFiles", "Neu"),
                      StandardKeysWith(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N))),
        AddFileAction(window, QT_TRANSLATE_NOOP("SceneFiles", "Öffnen…"),
                      StandardKeysWith(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O))),
        AddFileAction(window, QT_TRANSLATE_NOOP("SceneFiles", "Speichern"),
                      StandardKeysWith(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S))),
        AddFileAction(window, QT_TRANSLATE_NOOP("SceneFiles", "Speichern unter…"),
                      StandardKeysWith(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))),
    };
    QWidget* owner = &window;
    // Passing files as the context object ends these connections when it is destroyed, so no
    // lambda uses a dead reference.
    QObject::connect(actions.New, &QAction::triggered, &files, [&files, owner] { files.NewScene(owner); });
    QObject::connect(actions.Open, &QAction::triggered, &files, [&files, owner] { files.Open(owner); });
    QObject::connect(actions.Save, &QAction::triggered, &files, [&files, owner] { files.Save(owner); });
    QObject::connect(actions.SaveAs, &QAction::triggered, &files, [&files, owner] { files.SaveAs(owner); });
    return actions;
}

void AcceptSceneFileDrops(QWidget& window, TSceneFiles& files)
{
    // Qt delivers drag and drop events only to widgets that accept drops; without this the filter
    // would see none.
    window.setAcceptDrops(true);
    window.installEventFilter(new TSceneFileDrop(window, files));
}
