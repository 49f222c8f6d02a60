#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QWidget;
class TScene;
struct TSceneData;

// A ready scene: the label of its menu entry and the resource it is read from.
struct TReadyScene {
    QString label;
    QString resource;
};

// The ready scenes, in the order of their menu entries, labelled in the current language.
const std::vector<TReadyScene>& ReadyScenes();

// The file commands on the scene: new, open, save, save under a new name, a ready scene. A
// scene with unsaved changes is only replaced (or the program closed) after the question
// "Änderungen an „name.kelmora“ speichern?" ("„Unbenannt“" without a file): "Speichern" saves
// first (asking for a name when there is none), "Verwerfen" goes on, "Abbrechen" keeps the
// scene. A file that cannot be read, or a failed save, is told
// in a message box and leaves the scene as it was. Every dialog opens over owner.
class TSceneFiles : public QObject {
    Q_OBJECT
public:
    explicit TSceneFiles(TScene& scene, QObject* parent = nullptr);

    void NewScene(QWidget* owner);
    // Asks for a file in the folder of the last file opened (else saved), then opens it.
    void Open(QWidget* owner);
    void OpenFile(const QString& path, QWidget* owner);
    // A ready scene opens as a new scene without a file.
    void OpenReadyScene(const TReadyScene& ready, QWidget* owner);
    // A recovered scene replaces the scene (after the question about unsaved changes) as a
    // changed scene under its own file name (empty: none), so that Ctrl+S writes there. False
    // when the user kept the scene.
    bool Restore(const TSceneData& data, const QString& fileName, QWidget* owner);
    // Saves under the scene's file name; asks for one when it has none. True when saved.
    bool Save(QWidget* owner);
    // Asks for a name (the dialog adds ".kelmora" to one without a suffix, before it asks
    // whether to replace an existing file), starting at the scene's file or else in the folder
    // of the last file saved (else opened), and saves under it.
    bool SaveAs(QWidget* owner);

    // The one question before the scene is replaced or the program closed; every command that
    // replaces the scene or ends the program calls it first. True when the scene may go: it has
    // no unsaved changes, or the user saved them or chose to discard them.
    bool MayReplace(QWidget* owner);

private:
    // Reads the file at path and gives the scene its content under fileName (empty: none).
    void Load(const QString& path, const QString& fileName, QWidget* owner);
    bool SaveTo(const QString& path, QWidget* owner);
    // The file among the recent ones, and its folder as the last one opened or saved: opened
    // is true when it was opened.
    void Remember(const QString& path, bool opened);
    // Where a dialog starts: the folder last opened from (opened true) or saved to, else the
    // other one.
    QString StartFolder(bool opened) const;

    TScene& scene_;
};

// The window's keys of the file commands, as actions that a menu can show as well.
struct TSceneFileActions {
    QAction* New;
    QAction* Open;
    QAction* Save;
    QAction* SaveAs;
};

// Gives the window QKeySequence::New (Ctrl+N), Open (Ctrl+O), Save (Ctrl+S) and SaveAs
// (Ctrl+Shift+S on every platform) for the file commands, with their German texts, the window
// the owner of their dialogs.
TSceneFileActions AddSceneFileShortcuts(QWidget& window, TSceneFiles& files);

// A .kelmora file dropped on the window opens as with Ctrl+O.
void AcceptSceneFileDrops(QWidget& window, TSceneFiles& files);
