/*
 * Keeps the recent files, the folders and the language in memory and copies each change to the
 * user's settings file. The constructor fills the members from the file, and the getters answer
 * from them. A change that alters nothing returns early; otherwise the member is set first and
 * Write then stores that one key, so a failed write takes nothing from the running program.
 * StoredLanguage needs no object and reads the file itself.
 */
#include "ui/RememberedState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <memory>

namespace {

TRememberedState* CurrentState = nullptr;

const QString RecentFilesKey = QStringLiteral("recentFiles");
const QString LanguageKey = QStringLiteral("language");
// In the order of TFolder, whose values index this array as well as folders_.
const QString FolderKeys[] = {QStringLiteral("folders/open"), QStringLiteral("folders/save"),
                              QStringLiteral("folders/export")};

std::unique_ptr<QSettings> OpenSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"),
                                       QStringLiteral("Kelmora Simulator"));
}

// One line on stderr, once in a run for each kind of trouble.
void SayOnce(bool& said, const char* text, const QString& file)
{
    if (said)
        return;
    said = true;
    const QString line = QCoreApplication::translate("RememberedState", text).arg(QDir::toNativeSeparators(file));
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// The macro only marks the text for translation; SayOnce looks it up when it prints, in the
// language then in force.
const char* const DamagedText = QT_TRANSLATE_NOOP("RememberedState", "Kelmora Simulator: Die Einstellungen in „%1“ sind beschädigt und werden "
                                                                     "nicht beachtet.");
const char* const UnwritableText = QT_TRANSLATE_NOOP("RememberedState", "Kelmora Simulator: Die Einstellungen lassen sich nicht in „%1“ speichern; "
                                                                        "sie gelten nur bis zum Ende dieses Laufs.");

// The absolute paths of the list, each once, in order, at most MaxRecentFiles.
QStringList CleanFileList(const QStringList& paths)
{
    QStringList clean;
    for (const QString& path : paths) {
        // A relative path would mean another file in a run started from another folder.
        if (path.isEmpty() || !QFileInfo(path).isAbsolute())
            continue;
        // Works on the text alone: "/a/b/../c" and "/a/c" become one entry, while links are not
        // resolved.
        const QString absolute = QDir::cleanPath(path);
        if (!clean.contains(absolute))
            clean << absolute;
        // Callers put the latest first, so the entries cut off are the oldest.
        if (clean.size() == TRememberedState::MaxRecentFiles)
            break;
    }
    return clean;
}

} // namespace

TRememberedState::TRememberedState(QObject* parent)
    : QObject(parent)
{
    CurrentState = this;
    const std::unique_ptr<QSettings> settings = OpenSettings();
    switch (settings->status()) {
    case QSettings::NoError:
        break;
    // Returns with the members empty and bars Write for the rest of the run; an access error
    // leaves writable_ true, so later changes are still tried.
    case QSettings::FormatError:
        writable_ = false;
        SayOnce(saidDamaged_, DamagedText, settings->fileName());
        return;
    case QSettings::AccessError:
        // Not readable: nothing to read, and writing will fail and be told.
        return;
    }
    // Cleaned here too, since the stored list may have been edited by hand.
    recentFiles_ = CleanFileList(settings->value(RecentFilesKey).toStringList());
    for (int i = 0; i < 3; ++i)
        folders_[i] = settings->value(FolderKeys[i]).toString();
    language_ = settings->value(LanguageKey).toString();
}

TRememberedState::~TRememberedState()
{
    // A state made later has taken the pointer over and must stay the current one.
    if (CurrentState == this)
        CurrentState = nullptr;
}

TRememberedState* TRememberedState::Current()
{
    return CurrentState;
}

void TRememberedState::AddRecentFile(const QString& path)
{
    QStringList files = recentFiles_;
    // CleanFileList keeps the first of equal paths, so a known file moves to the front: adding c
    // to a, b, c gives c, a, b.
    files.prepend(QFileInfo(path).absoluteFilePath());
    files = CleanFileList(files);
    if (files == recentFiles_)
        return;
    recentFiles_ = files;
    Write(RecentFilesKey, recentFiles_);
    emit RecentFilesChanged();
}

void TRememberedState::RemoveRecentFile(const QString& path)
{
    // Compares the text exactly, so the path must be spelled as RecentFiles() gives it.
    if (recentFiles_.removeAll(path) == 0)
        return;
    Write(RecentFilesKey, recentFiles_);
    // Sent last, so that a slot reading RecentFiles() gets the new list.
    emit RecentFilesChanged();
}

void TRememberedState::ClearRecentFiles()
{
    if (recentFiles_.isEmpty())
        return;
    recentFiles_.clear();
    Write(RecentFilesKey, recentFiles_);
    emit RecentFilesChanged();
}

QString TRememberedState::Folder(TFolder folder) const
{
    return folders_[static_cast<int>(folder)];
}

void TRememberedState::SetFolder(TFolder folder, const QString& path)
{
    const int i = static_cast<int>(folder);
    if (folders_[i] == path)
        return;
    folders_[i] = path;
    Write(FolderKeys[i], path);
}

void TRememberedState::SetLanguage(const QString& language)
{
    if (language_ == language)
        return;
    language_ = language;
    Write(LanguageKey, language);
}

QString TRememberedState::StoredLanguage()
{
    const std::unique_ptr<QSettings> settings = OpenSettings();
    return settings->status() == QSettings::NoError ? settings->value(LanguageKey).toString() : QString();
}

void TRememberedState::Write(const QString& key, const QVariant& value)
{
    if (!writable_)
        return;
    const std::unique_ptr<QSettings> settings = OpenSettings();
    // Tested before setValue, so that nothing is put into a damaged file. An access error passes
    // on to sync and is told below.
    if (settings->status() == QSettings::FormatError) {
        // Damaged since the start, by another program: left as it is.
        writable_ = false;
        SayOnce(saidDamaged_, DamagedText, settings->fileName());
        return;
    }
    settings->setValue(key, value);
    // Writes now instead of in the destructor, so that the status below tells how this write went.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        SayOnce(saidUnwritable_, UnwritableText, settings->fileName());
}
