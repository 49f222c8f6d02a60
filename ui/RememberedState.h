#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSettings;

// What the program remembers between runs, in the user's settings file (QSettings of the
// organisation "Kelmora" and the application "Kelmora Simulator"; on Linux
// ~/.config/Kelmora/Kelmora Simulator.conf):
//   recentFiles       the last MaxRecentFiles scene files opened or saved, the latest first
//   folders/open      the folder of the last scene file opened,
//   folders/save      of the last one saved,
//   folders/export    and of the last picture exported
//   language          the language of the program's texts ("de", "en"; empty: the default)
// Nothing of a scene is kept here: a start without a file is the empty scene.
//
// The file is read once, when the state is made; every change is written at once. A damaged
// file is not read and never overwritten, and a file that cannot be written keeps what it
// had: either is told in one line on stderr, and the run goes on with what it remembers since
// its start.
//
// The program's run makes one (CreateForms); Current() is that one while it lives.
class TRememberedState : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxRecentFiles = 10;
    enum class TFolder { Open,
                         Save,
                         Export };

    explicit TRememberedState(QObject* parent = nullptr);
    ~TRememberedState() override;

    // The state of the running program; nullptr when there is none, and nothing is remembered.
    static TRememberedState* Current();

    QStringList RecentFiles() const { return recentFiles_; }
    // Puts the file first in the list (once; absolute), dropping the oldest beyond the limit.
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);
    void ClearRecentFiles();

    // An empty text while none is known.
    QString Folder(TFolder folder) const;
    void SetFolder(TFolder folder, const QString& path);

    QString Language() const { return language_; }
    void SetLanguage(const QString& language);
    // The language that the settings file keeps, read on its own: at the start, before the
    // state exists. Empty when the file has none or cannot be read.
    static QString StoredLanguage();

signals:
    void RecentFilesChanged();

private:
    void Write(const QString& key, const QVariant& value);

    QStringList recentFiles_;
    QString folders_[3];
    QString language_;
    // False once the file is known to be damaged: it is left as it is.
    bool writable_ = true;
    bool saidDamaged_ = false;
    bool saidUnwritable_ = false;
};
