// What the program remembers between runs: the recent files in their order and number, the
// folders of the file dialogs, the language; a damaged or unwritable settings file, which is
// told once and changes nothing of the run; and "Zuletzt geöffnet" in the menu bar, with a
// file that no longer exists. Each test starts without settings (the test programs' own).

#include "editing_fixture.h"
#include "menu_bar.h"

#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "ui/RememberedState.h"
#include "ui/SceneFiles.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

// The path comes from QSettings itself, so the tests break and read the file at the platform's own
// place. The two names must stay the same as where settings are written below, otherwise the tests
// would work on different files.
QString SettingsFile()
{
    return QSettings(QStringLiteral("Kelmora"), QStringLiteral("Kelmora Simulator")).fileName();
}

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // QFile creates no folders, and the broken-file test removes this one before each case.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Anything that cannot be opened reads as empty, be it missing or a folder. For the case with a
// folder in the file's place, the bytes before and after are therefore both empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the program writes to stderr while it lives.
class TStderrCapture {
public:
    // Redirects descriptor 2 rather than the stream, so whatever reaches stderr by any library
    // lands in the temporary file. The flush comes first, so that text buffered earlier still goes
    // to the real stderr.
    TStderrCapture()
    {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~TStderrCapture() { Restore(); }
    TStderrCapture(const TStderrCapture&) = delete;
    TStderrCapture& operator=(const TStderrCapture&) = delete;

    // Ends the capture before reading: what is written to stderr afterwards is not recorded. Call
    // it once the object under test is gone, so that its destructor's output is included.
    QStringList Lines()
    {
        Restore();
        // The redirected descriptor shares its offset with this file, which therefore stands at
        // the end of what was written.
        std::rewind(file_);
        QByteArray bytes;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            bytes.append(buffer, static_cast<qsizetype>(n));
        QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The offscreen platform's own notes are no concern here.
        lines.removeIf([](const QString& line) { return !line.startsWith(QStringLiteral("Kelmora Simulator:")); });
        return lines;
    }

private:
    // Works once: saved_ is -1 afterwards, so the destructor following Lines() changes nothing.
    void Restore()
    {
        if (saved_ < 0)
            return;
        // Must precede the dup2, or text still buffered would go to the real stderr instead of the
        // capture.
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

    // The duplicate of the real stderr while redirected; negative when there is nothing to
    // restore.
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// Creates no forms: each test builds its own TRememberedState, whose lifetime stands for one run
// of the program.
class RememberedStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(RememberedStateTest, KeepsTheLastTenFilesLatestFirstAcrossRuns)
{
    {
        // The inner scope is the first run. Its end destroys the object, so that the next one can
        // know the values only from the settings.
        TRememberedState run;
        EXPECT_EQ(TRememberedState::Current(), &run);
        EXPECT_TRUE(run.RecentFiles().isEmpty()) << "a first start";
        // Twelve files for ten places: 1 and 2 drop out, leaving 12 down to 3. Adding 5 again then
        // moves it to the front without pushing out another.
        for (int i = 1; i <= 12; ++i)
            run.AddRecentFile(Path(QStringLiteral("%1.kelmora").arg(i)));
        run.AddRecentFile(Path(QStringLiteral("5.kelmora")));
        run.SetFolder(TRememberedState::TFolder::Open, Path(QStringLiteral("auf")));
        run.SetFolder(TRememberedState::TFolder::Save, Path(QStringLiteral("ab")));
        run.SetFolder(TRememberedState::TFolder::Export, Path(QStringLiteral("bilder")));
        run.SetLanguage(QStringLiteral("en"));
    }
    EXPECT_EQ(TRememberedState::Current(), nullptr);

    const TRememberedState next;
    // File 5, then 12 down to 3 without it: 1 + 9 = 10 entries, exactly the limit.
    QStringList expected{Path(QStringLiteral("5.kelmora"))};
    for (int i = 12; i >= 3; --i)
        if (i != 5)
            expected << Path(QStringLiteral("%1.kelmora").arg(i));
    EXPECT_EQ(next.RecentFiles(), expected) << "the one chosen again first, the oldest gone";
    EXPECT_EQ(next.RecentFiles().size(), TRememberedState::MaxRecentFiles);
    EXPECT_EQ(next.Folder(TRememberedState::TFolder::Open), Path(QStringLiteral("auf")));
    EXPECT_EQ(next.Folder(TRememberedState::TFolder::Save), Path(QStringLiteral("ab")));
    EXPECT_EQ(next.Folder(TRememberedState::TFolder::Export), Path(QStringLiteral("bilder")));
    EXPECT_EQ(next.Language(), "en");
}

// Entries that no run of the program writes are left out: relative, empty, twice, too many.
TEST_F(RememberedStateTest, ReadsOnlyWhatCouldBeARecentFile)
{
    // Of the first four entries only a.kelmora counts: one is empty, one relative, and
    // sub/../a.kelmora names the same file again. The fifteen that follow exceed the limit.
    QStringList written{QString(), QStringLiteral("relativ.kelmora"), Path(QStringLiteral("a.kelmora")),
                        Path(QStringLiteral("sub/../a.kelmora"))};
    for (int i = 0; i < 15; ++i)
        written << Path(QStringLiteral("n%1.kelmora").arg(i));
    {
        // The scope ends before the run starts, as QSettings writes its pending values at the
        // latest when destroyed.
        QSettings settings(QStringLiteral("Kelmora"), QStringLiteral("Kelmora Simulator"));
        settings.setValue(QStringLiteral("recentFiles"), written);
        settings.setValue(QStringLiteral("language"), 42);
    }
    const TRememberedState run;
    const QStringList recent = run.RecentFiles();
    ASSERT_EQ(recent.size(), TRememberedState::MaxRecentFiles);
    EXPECT_EQ(recent.front(), Path(QStringLiteral("a.kelmora")));
    EXPECT_EQ(recent.at(1), Path(QStringLiteral("n0.kelmora")));
    // a.kelmora takes the first of ten places, so n0 to n8 fill the other nine and n9 to n14 are
    // left out.
    EXPECT_EQ(recent.back(), Path(QStringLiteral("n8.kelmora")));
}

// Bytes of no format, the same in every run: Qt reads most of them as keys of no use, but a
// section that never closes makes the file one it cannot read.
QByteArray Garbage(int size)
{
    // A linear congruential generator with a fixed seed. The unsigned product wraps modulo 2^32 by
    // definition, and the top byte is taken because the low bits of such a generator repeat after
    // short periods.
    QByteArray bytes(size, '\0');
    uint32_t state = 20270104;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

struct BrokenCase {
    const char* name;
    std::function<void()> breakIt;
    const char* told; // the start of the one line on stderr
    bool keptAsItWas; // the file's bytes after the run's changes
};

// A damaged file is not read and not overwritten; one that cannot be written keeps the run's
// changes in the run. Either is told in one line, however often the run changes something.
TEST_F(RememberedStateTest, ABrokenSettingsFileIsToldOnceAndTheRunGoesOn)
{
    // Declared before the cases, since their lambdas hold it by reference.
    const QString file = SettingsFile();
    // The first case gives the length 9 explicitly: eight bytes of the PNG signature, then the
    // bracket that opens a section, with the garbage behind it.
    const BrokenCase cases[] = {
        {"a picture in its place", [&] { WriteBytes(file, QByteArray("\x89PNG\r\n\x1a\n[", 9) + Garbage(300)); },
         "Kelmora Simulator: Die Einstellungen in „", true},
        {"a section never closed", [&] { WriteBytes(file, "[General\nrecentFiles=/a.kelmora\n"); },
         "Kelmora Simulator: Die Einstellungen in „", true},
        {"a folder in the file's place", [&] { QDir().mkpath(file); },
         "Kelmora Simulator: Die Einstellungen lassen sich nicht in „", true},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that each case starts with no settings folder at
        // all.
        QDir(QFileInfo(file).absolutePath()).removeRecursively();
        c.breakIt();
        const QByteArray before = ReadBytes(file);
        // Starts before the run and is read after its end, so a message counts whether it comes
        // from reading, from a change or from the destructor.
        TStderrCapture captured;
        {
            TRememberedState run;
            EXPECT_TRUE(run.RecentFiles().isEmpty());
            run.AddRecentFile(Path(QStringLiteral("x.kelmora")));
            run.AddRecentFile(Path(QStringLiteral("y.kelmora")));
            run.SetFolder(TRememberedState::TFolder::Export, folder.path());
            EXPECT_EQ(run.RecentFiles(), (QStringList{Path(QStringLiteral("y.kelmora")), Path(QStringLiteral("x.kelmora"))}))
                << "remembered for the run";
            EXPECT_EQ(run.Folder(TRememberedState::TFolder::Export), folder.path());
        }
        const QStringList lines = captured.Lines();
        // Three changes were made, two files and a folder, yet there must be exactly one line. The
        // assertion also guards the access to lines[0].
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.told))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(file))) << "says which file";
        if (c.keptAsItWas) {
            EXPECT_EQ(ReadBytes(file), before) << "the file as it was";
        }
    }
    // The last case leaves a folder where the settings file belongs, which would spoil the tests
    // after it.
    QDir(QFileInfo(file).absolutePath()).removeRecursively();
}

// "Zuletzt geöffnet" in the menu bar, as the user works with it.
class RecentFilesTest : public EditingTest {
protected:
    // The hook is in place before the base sets up. It records where each dialog would start and
    // answers with chosen, so no real dialog waits for a user.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetFileDialogHook([this](TFileDialogKind, const QString& start) {
            starts << start;
            return chosen;
        });
        EditingTest::SetUp();
    }
    // The hook holds this fixture's pointer, so it has to be taken out before the fixture is
    // destroyed, but only after the base has finished.
    void TearDown() override
    {
        EditingTest::TearDown();
        SetFileDialogHook({});
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; the path is
    // returned even if saving failed.
    QString WriteScene(const QString& name)
    {
        TSceneData data;
        data.Poles = {{1, 1, 0, 1}};
        QString error;
        EXPECT_TRUE(SaveSceneFile(Path(name), data, error)) << error.toStdString();
        return Path(name);
    }
    static QMenu& Recent() { return *Form1->MenuBar->RecentMenu(); }
    // Only entries that carry a path as their data count, which leaves out "Liste leeren".
    static QStringList Entries()
    {
        QStringList paths;
        for (const QAction* action : Recent().actions())
            if (!action->data().toString().isEmpty())
                paths << action->data().toString();
        return paths;
    }
    static void Choose(const QString& path)
    {
        for (QAction* action : Recent().actions())
            if (action->data().toString() == path) {
                action->trigger();
                QCoreApplication::processEvents();
                // Leaves at once, as the choice has changed the list that the loop was walking
                // through.
                return;
            }
        ADD_FAILURE() << "no entry " << path.toStdString();
    }
    // The program closed and started again.
    static void NewRun()
    {
        // Form1 is another object afterwards, so pointers to the old form, its menus or actions
        // must not be kept across this call. Recent() fetches the menu anew each time for that
        // reason.
        DestroyForms();
        CreateForms();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    QTemporaryDir folder;
    QString chosen;
    QStringList starts;
};

TEST_F(RecentFilesTest, FilesOpenedOrSavedComeFirstAndStayForTheNextRun)
{
    EXPECT_FALSE(Recent().menuAction()->isEnabled()) << "nothing yet";
    EXPECT_TRUE(Recent().actions().isEmpty());

    const QString a = WriteScene(QStringLiteral("a.kelmora"));
    const QString b = WriteScene(QStringLiteral("b.kelmora"));
    Form1->SceneFiles->OpenFile(a, Form1);
    chosen = Path(QStringLiteral("gespeichert.kelmora"));
    // Save As asks the hook for a path and gets chosen, which puts the saved file between a and b
    // in the list.
    Key(Form1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Form1->SceneFiles->OpenFile(b, Form1);
    ASSERT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_TRUE(Recent().menuAction()->isEnabled());
    EXPECT_EQ(Entries(), (QStringList{b, chosen, a}));
    EXPECT_EQ(Recent().actions().at(0)->text(), QDir::toNativeSeparators(b));
    EXPECT_EQ(Recent().actions().last()->text(), "Liste leeren");

    // Ready scenes are no files of the user's.
    ChooseInMenuBar(QStringLiteral("Beispiele"), QStringLiteral("Quadrupol"));
    EXPECT_EQ(Entries(), (QStringList{b, chosen, a}));

    NewRun();
    EXPECT_EQ(Entries(), (QStringList{b, chosen, a}));
    EXPECT_TRUE(Poles().empty()) << "a start without a file is the empty scene";
    Choose(a);
    EXPECT_EQ(Form1->Scene().FileName(), a);
    EXPECT_EQ(Poles(), (std::vector<PoleState>{{1, 1, 0, 1}}));
    EXPECT_EQ(Entries(), (QStringList{a, b, chosen})) << "chosen again, first again";

    for (QAction* action : Recent().actions())
        if (action->text() == QStringLiteral("Liste leeren"))
            action->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_FALSE(Recent().menuAction()->isEnabled());
}

TEST_F(RecentFilesTest, AMissingFileIsToldAndRemovedAndTheSceneStays)
{
    const QString gone = WriteScene(QStringLiteral("weg.kelmora"));
    const QString kept = WriteScene(QStringLiteral("da.kelmora"));
    Form1->SceneFiles->OpenFile(gone, Form1);
    Form1->SceneFiles->OpenFile(kept, Form1);
    ASSERT_TRUE(QFile::remove(gone));
    Form1->Button1->click();
    // Taken after the click, so the comparison below is with the scene as it stands, not with the
    // file opened last.
    const std::vector<PoleState> before = Poles();

    Choose(gone);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Die Datei „%1“ gibt es nicht mehr; sie wird aus der Liste entfernt.")
                               .arg(QDir::toNativeSeparators(gone)));
    EXPECT_EQ(Entries(), QStringList{kept});
    EXPECT_EQ(Poles(), before);
    EXPECT_EQ(Form1->Scene().FileName(), kept);

    NewRun();
    EXPECT_EQ(Entries(), QStringList{kept}) << "and stays removed";
}

// The open and save dialogs start where the user last opened or saved, the export's where
// the last picture went, also in the next run.
TEST_F(RecentFilesTest, TheDialogsStartInTheFoldersOfTheLastRun)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("auf")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("ab")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bilder")));
    Form1->SceneFiles->OpenFile(WriteScene(QStringLiteral("auf/s.kelmora")), Form1);
    // The new scene has no file name, so the save that follows has to ask for one instead of
    // writing to s.kelmora.
    Key(Form1, Qt::Key_N, Qt::ControlModifier);
    chosen = Path(QStringLiteral("ab/t.kelmora"));
    Key(Form1, Qt::Key_S, Qt::ControlModifier);
    chosen = Path(QStringLiteral("bilder/b.png"));
    Key(Form1, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(chosen));

    NewRun();
    // Drops the starts recorded in the first run; the three dialogs below must account for the
    // whole list, in the order of their keys.
    starts.clear();
    chosen.clear();
    Key(Form1, Qt::Key_O, Qt::ControlModifier);
    Key(Form1, Qt::Key_S, Qt::ControlModifier);
    Key(Form1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(starts, (QStringList{Path(QStringLiteral("auf")), Path(QStringLiteral("ab")), Path(QStringLiteral("bilder"))}));
}

} // namespace
