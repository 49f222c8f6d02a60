// Recovery of changed scenes: the recovery file that a timer keeps up to date (never in the
// middle of a drag), the program ended by SIGTERM or SIGHUP keeping it, the files of programs
// that no longer run told apart from those of running ones, and the question at start.

#include "editing_fixture.h"

#include "platform/files/FileNames.h"
#include "scene/RecoveryFile.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "scene/SceneRecovery.h"
#include "ui/PoleDrag.h"
#include "ui/RecoveryOffer.h"
#include "ui/SceneFiles.h"

#include "../scene/scene_file_fixture.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A file that cannot be opened gives empty bytes, so a missing file and an empty one look the same
// to the caller.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists plain files of any kind, so lock files are counted along with the recovery files.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Two poles and the field lines switched on, so that SameScene can tell a restored scene from one
// that was not.
TSceneData ExampleData()
{
    TSceneData data;
    data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
    data.FieldLines = true;
    return data;
}

// A recovery file as a program that no longer runs left it: no one holds its lock.
QString WriteStale(const QString& folder, const QString& token, const TSceneData& data, const QString& fileName)
{
    // The tests may call this before anything has made the folder; mkpath also succeeds when it
    // exists.
    QDir().mkpath(folder);
    QByteArray bytes;
    QString reason;
    // Written by the same function that the expected bytes come from. EXPECT is used because
    // ASSERT needs a function that returns void.
    EXPECT_TRUE(WriteRecoveryBytes(data, fileName, bytes, reason)) << reason.toStdString();
    // The name has the form kelmora-<process id>-<token>.kelmora. The token keeps files with the
    // same id apart, and no lock file is made beside it.
    const QString path = folder + QStringLiteral("/kelmora-999999-%1.kelmora").arg(token);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Leaving the function destroys the QFile, which flushes and closes it, so the caller finds
    // the complete file.
    return path;
}

// ---- the recovery file and what counts as stale ----

TEST(RecoveryFiles, TheFileNameIsKeptUnderAKeyThatScenesSkip)
{
    // Names that are hard to carry in a text file: quotes and a percent sign, backslashes, a byte
    // that is not valid UTF-8, a character outside the basic plane with a tab, and no name at all.
    for (const QString& name : {QStringLiteral("/home/lehrer/Feld \"A\" 100%.kelmora"),
                                QStringLiteral("C:\\szene.kelmora"), DecodeFileName("/tmp/caf\xe9.kelmora"),
                                QStringLiteral("/tmp/Ä😀\tx.kelmora"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        QByteArray bytes;
        QString reason;
        ASSERT_TRUE(WriteRecoveryBytes(ExampleData(), name, bytes, reason));
        EXPECT_EQ(RecoveredFileName(bytes), name);
        TSceneData data;
        // The ordinary scene reader must accept the bytes although they hold one key more than a
        // scene needs.
        ASSERT_TRUE(ReadSceneBytes(bytes, data, reason)) << reason.toStdString();
        EXPECT_TRUE(SameScene(data, ExampleData()));
        // Without a name the key is left out instead of being written empty.
        EXPECT_EQ(bytes.contains("\"fileName\""), !name.isEmpty());
    }
}

TEST(RecoveryFiles, OnlyFilesWhoseProgramNoLongerRunsAreClaimed)
{
    QTemporaryDir folder;
    // Only the parent exists so far; the first Write has to make this folder.
    const QString recovery = folder.filePath(QStringLiteral("recovery"));
    {
        // The block ends the life of this object while the folder still exists, so that the effect
        // of its destructor can be checked below.
        TRecoveryFile own(recovery);
        EXPECT_FALSE(own.Exists()) << "nothing before the first write";
        ASSERT_TRUE(own.Write(ExampleData(), QString()));
        EXPECT_TRUE(own.Exists());
        EXPECT_TRUE(own.Path().contains(QStringLiteral("kelmora-%1-").arg(getpid())));
        EXPECT_TRUE(ClaimStaleRecoveries(recovery).empty()) << "this program runs";

        // Another running program holds its lock.
        const QString running = WriteStale(recovery, QStringLiteral("running1"), ExampleData(), {});
        // The lock has the name of the recovery file with another ending. The dot in the pattern
        // keeps the "kelmora-" at the start of the name unchanged.
        const QString lock = QString(running).replace(QStringLiteral(".kelmora"), QStringLiteral(".lock"));
        QProcess holder;
        // With -o, flock closes the lock's descriptor before it runs the command, so sleep does
        // not inherit the lock. Killing flock alone therefore frees it, even if sleep runs on.
        holder.start(QStringLiteral("flock"), {QStringLiteral("-o"), lock, QStringLiteral("sleep"), QStringLiteral("60")});
        ASSERT_TRUE(holder.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 5000));
        // flock creates the file first and locks it afterwards, so the file's existence does not
        // yet prove that the lock is held. This wait covers the gap.
        QTest::qWait(200);
        EXPECT_TRUE(ClaimStaleRecoveries(recovery).empty()) << "its program runs";
        // The system frees the lock when the process ends. From here on the file "running1" counts
        // as stale and is one of the two claimed below.
        holder.kill();
        holder.waitForFinished();

        // A name with the id of a running process (this one) but a free lock: the id is reused.
        const QString reused = WriteStale(recovery, QStringLiteral("reused01"), ExampleData(), {});
        // Judged by the process id this file would seem to be in use. It must still be claimed,
        // because the lock decides.
        QFile::rename(reused, recovery + QStringLiteral("/kelmora-%1-reused01.kelmora").arg(getpid()));
        // A lock of an ended program that had nothing to keep.
        QFile(recovery + QStringLiteral("/kelmora-999998-nothing0.lock")).open(QIODevice::WriteOnly);

        std::vector<TStaleRecovery> stale = ClaimStaleRecoveries(recovery);
        // These are "running1" and "reused01". This program's own file is locked, and the lone
        // lock file has no scene to offer; it is just cleared away.
        ASSERT_EQ(stale.size(), 2u);
        // The claims in stale are still alive at this point, so a second search must not hand out
        // the same files.
        EXPECT_TRUE(ClaimStaleRecoveries(recovery).empty()) << "claimed once only";
        EXPECT_FALSE(QFile::exists(recovery + QStringLiteral("/kelmora-999998-nothing0.lock")));
        for (TStaleRecovery& s : stale)
            s.Remove();
        EXPECT_EQ(Entries(recovery).size(), 2u) << "this program's file and lock";
        // Takes the lock file along with the recovery file, as the empty folder shows.
        own.Remove();
        EXPECT_TRUE(Entries(recovery).isEmpty());
        // Writing works again after Remove, and gives the destructor something to clear away.
        ASSERT_TRUE(own.Write(ExampleData(), QString()));
    }
    EXPECT_TRUE(Entries(recovery).isEmpty()) << "a clean end removes the file";

    // A folder that cannot be made disables recovery, and says so once.
    QFile(folder.filePath(QStringLiteral("a file"))).open(QIODevice::WriteOnly);
    TRecoveryFile blocked(folder.filePath(QStringLiteral("a file/recovery")));
    EXPECT_FALSE(blocked.Write(ExampleData(), QString()));
    EXPECT_TRUE(blocked.Disabled());
}

// ---- the timer ----

class RecoveryTimerTest : public EditingTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the recovery is built on the scene of Form1.
        EditingTest::SetUp();
        recovery = std::make_unique<TSceneRecovery>(Form1->Scene(), std::make_unique<TRecoveryFile>(folder.path()),
                                                    100);
        // The recovery learns of a drag through this function alone and asks the form anew with
        // each call.
        recovery->SetBusy([] { return Form1->PoleDrag->Dragging(); });
    }
    void TearDown() override
    {
        // Ended before the base class takes down the windows whose scene it was built on. A test
        // that has already reset it does no harm, as resetting an empty pointer does nothing.
        recovery.reset();
        EditingTest::TearDown();
    }

    QByteArray Kept() const { return Read(recovery->File().Path()); }
    // What the recovery file should hold for the scene at this moment. It uses the same writer, so
    // the tests can compare whole files byte by byte.
    static QByteArray Now()
    {
        QByteArray bytes;
        QString reason;
        EXPECT_TRUE(WriteRecoveryBytes(Form1->Scene().Data(), Form1->Scene().FileName(), bytes, reason));
        return bytes;
    }

    QTemporaryDir folder;
    std::unique_ptr<TSceneRecovery> recovery;
};

TEST_F(RecoveryTimerTest, WritesAfterAChangeAndNeverDuringADrag)
{
    QTest::qWait(300);
    EXPECT_FALSE(recovery->File().Exists()) << "nothing changed";
    Click(Form1->Button1);
    // Checked without letting the event loop run, so a write made directly by the change would be
    // noticed.
    EXPECT_FALSE(recovery->File().Exists()) << "not at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return recovery->File().Exists(); }, 3000));
    EXPECT_EQ(Kept(), Now());
    const QByteArray beforeDrag = Kept();

    Press(PixelOf(1, 1));
    // Eight steps of (10, 5) pixels, with 100 ms of running event loop after each: about 800 ms in
    // which the timer could write, ending at the offset (80, 40) that is used for the release.
    for (int step = 1; step <= 8; ++step) {
        MoveHeld(PixelOf(1, 1) + QPoint(10 * step, 5 * step));
        QTest::qWait(100);
    }
    // Without this the next check could pass simply because no drag had begun.
    ASSERT_TRUE(Form1->PoleDrag->Dragging());
    EXPECT_EQ(Kept(), beforeDrag) << "never the half of a drag";
    Release(PixelOf(1, 1) + QPoint(80, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Kept() != beforeDrag; }, 3000));
    EXPECT_EQ(Kept(), Now());

    // Undone to the start: the file goes at once.
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Form1->Scene().Modified());
    EXPECT_FALSE(recovery->File().Exists());
    // The file must also stay away: a timer still pending from the earlier changes may not write
    // it again.
    QTest::qWait(300);
    EXPECT_FALSE(recovery->File().Exists());

    // Kept for the next start when the program ends without a clean close.
    Click(Form1->CB_Potlinien);
    // Writes at once, without waiting for the timer, as the comparison right after it shows.
    recovery->KeepForNextStart();
    EXPECT_EQ(Kept(), Now());
    // Fetched first, because File() belongs to the object that the next line destroys. The file
    // must outlive it here, whereas a clean end removes it.
    const QString path = recovery->File().Path();
    recovery.reset();
    EXPECT_TRUE(QFile::exists(path));
}

// ---- the question at start ----

class RecoveryOfferTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        // Emptied here and not just at construction, because one test calls TearDown and SetUp
        // again for each of its cases.
        asked.clear();
        saveQuestions.clear();
        answers.clear();
        // Replaces the question by a queue of answers taken from the front. When it runs empty the
        // answer is Later, which leaves the file in place.
        SetRestoreQuestionHook([this](const QString& text) {
            asked << text;
            return answers.empty() ? TRestoreAnswer::Later : answers.takeFirst();
        });
        SetQuestionHook([this](const QString& text, const QString&) {
            saveQuestions << text;
            return TSaveAnswer::Discard;
        });
        SetFileDialogHook([](TFileDialogKind, const QString&) { return QString(); });
        // The temporary folder belongs to the fixture and survives a repeated SetUp, so a file
        // left by a Later answer would otherwise be offered in the next case.
        QDir(Recovery()).removeRecursively();
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture, and GoogleTest makes a new fixture for each
        // test, so they must be gone before it is destroyed.
        SetFileDialogHook({});
        SetQuestionHook({});
        SetRestoreQuestionHook({});
        EditingTest::TearDown();
    }
    static void Keys(int key) { Key(Form1, key, Qt::ControlModifier); }

    QTemporaryDir folder;
    QString Recovery() const { return folder.filePath(QStringLiteral("recovery")); }
    QStringList asked;
    QStringList saveQuestions;
    QList<TRestoreAnswer> answers;
};

TEST_F(RecoveryOfferTest, EachAnswerRemovesTheFileAndRestoreOpensAChangedScene)
{
    const QString original = folder.filePath(QStringLiteral("szene.kelmora"));
    QString error;
    ASSERT_TRUE(SaveSceneFile(original, TSceneData{}, error));
    const QString question = QStringLiteral(
        "Kelmora wurde nicht ordnungsgemäß beendet. Die nicht gespeicherten Änderungen an „%1“ wiederherstellen?");
    for (const TRestoreAnswer answer : {TRestoreAnswer::Restore, TRestoreAnswer::Discard, TRestoreAnswer::Later})
        for (const bool withFile : {true, false}) {
            SCOPED_TRACE(std::to_string(int(answer)) + (withFile ? " with a file" : " without a file"));
            // Three answers, with and without a file name, make six cases; each starts with new
            // windows and an empty recovery folder. The first call here ends the setup made by
            // GoogleTest.
            TearDown();
            SetUp();
            const QString stale = WriteStale(Recovery(), QStringLiteral("offer001"), ExampleData(),
                                             withFile ? original : QString());
            answers = {answer};
            OfferRecoveries(*Form1->SceneFiles, Form1, Recovery());
            // The question names the file without its folder, or "Unbenannt" when the scene had
            // none.
            EXPECT_EQ(asked, QStringList{question.arg(withFile ? QStringLiteral("szene.kelmora") : QStringLiteral("Unbenannt"))});
            // Later is the one answer that keeps the file, so it can be offered again; Restore and
            // Discard remove it.
            EXPECT_EQ(QFile::exists(stale), answer == TRestoreAnswer::Later);
            if (answer == TRestoreAnswer::Restore) {
                EXPECT_TRUE(SameScene(Form1->Scene().Data(), ExampleData()));
                EXPECT_EQ(Form1->Scene().FileName(), withFile ? original : QString());
                // The restored scene counts as changed even with a file name, since its content
                // has not been saved to that file.
                EXPECT_TRUE(Form1->isWindowModified());
                EXPECT_TRUE(Form1->Scene().Modified());
            } else {
                EXPECT_TRUE(Poles().empty());
                EXPECT_FALSE(Form1->Scene().Modified());
            }
            // The scene at the start is unchanged, so replacing it needs no question about saving.
            EXPECT_TRUE(saveQuestions.isEmpty());
            EXPECT_TRUE(messages.isEmpty());
        }

    // Restored with its file name, Ctrl+S writes there.
    TearDown();
    SetUp();
    WriteStale(Recovery(), QStringLiteral("offer002"), ExampleData(), original);
    answers = {TRestoreAnswer::Restore};
    OfferRecoveries(*Form1->SceneFiles, Form1, Recovery());
    // The file held an empty scene until now, so finding the example in it shows that the save
    // went to the restored name.
    Keys(Qt::Key_S);
    TSceneData saved;
    ASSERT_TRUE(ReadSceneFile(original, saved, error));
    EXPECT_TRUE(SameScene(saved, ExampleData()));
    EXPECT_FALSE(Form1->isWindowModified());
}

// Several are asked one after another; restoring the second replaces the first, after the
// question about its unsaved changes.
TEST_F(RecoveryOfferTest, SeveralFilesAreAskedOneAfterAnother)
{
    TSceneData other = ExampleData();
    // A third pole tells the second scene from the first.
    other.Poles.push_back({3, -3, 0, 2});
    WriteStale(Recovery(), QStringLiteral("first001"), ExampleData(), folder.filePath(QStringLiteral("eins.kelmora")));
    // More than a second, so the two times differ even where they are kept in whole seconds.
    QTest::qWait(1100); // an older file first, by the time it was written
    WriteStale(Recovery(), QStringLiteral("second01"), other, QString());
    answers = {TRestoreAnswer::Restore, TRestoreAnswer::Restore};
    OfferRecoveries(*Form1->SceneFiles, Form1, Recovery());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("„eins.kelmora“")));
    EXPECT_TRUE(asked[1].contains(QStringLiteral("„Unbenannt“")));
    // The first restored scene is unsaved when the second is opened, hence one question; the hook
    // answers it with Discard.
    EXPECT_EQ(saveQuestions, QStringList{QStringLiteral("Änderungen an „eins.kelmora“ speichern?")});
    EXPECT_TRUE(SameScene(Form1->Scene().Data(), other));
    EXPECT_TRUE(Entries(Recovery()).filter(QStringLiteral(".kelmora")).isEmpty());
}

// ---- the program ended from outside ----

struct TChildEnd {
    bool ended = false;
    int exitCode = -1;
    QString recovery; // the recovery file left behind, if any
};

// Runs the program with a changed scene (or not) in its own data folder, ends it with the
// signal and finds the recovery file it left.
TChildEnd EndChild(const QString& data, const QStringList& arguments, int signal)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Sends the program's data into the temporary folder. The user's own recovery files stay out
    // of the test, and the search below finds just what this child left.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral(KELMORA_TEST_PLATFORM));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(KELMORA_RECOVERY_CHILD), arguments);
    TChildEnd end;
    // Waits up to 20 seconds for "ready" on the child's output, in slices of 50 ms; peek leaves
    // the bytes in the buffer, so they can be compared again. A signal sent before the child can
    // handle it would end it without saving anything.
    if (!child.waitForStarted() || !QTest::qWaitFor([&] {
            child.waitForReadyRead(50);
            return child.peek(16).startsWith("ready");
        },
                                                    20000)) {
        child.kill();
        child.waitForFinished();
        return end;
    }
    // The system call, which sends the chosen signal; QProcess::kill would send SIGKILL, which no
    // program can handle.
    kill(static_cast<pid_t>(child.processId()), signal);
    // A process that dies from a signal is reported as CrashExit. NormalExit therefore shows that
    // the child handled the signal and ended by itself.
    end.ended = child.waitForFinished(20000) && child.exitStatus() == QProcess::NormalExit;
    if (!end.ended) {
        child.kill();
        child.waitForFinished();
    }
    end.exitCode = child.exitCode();
    // Searches all subfolders, so the test does not depend on where below the data folder the
    // program keeps its files. Lock files do not match the pattern.
    QDirIterator files(data, {QStringLiteral("kelmora-*.kelmora")}, QDir::Files, QDirIterator::Subdirectories);
    if (files.hasNext())
        end.recovery = files.next();
    return end;
}

TEST(RecoveryOnSignals, SigtermAndSighupKeepAChangedSceneThatOpensBitForBit)
{
    QTemporaryDir folder;
    const QString opened = folder.filePath(QStringLiteral("offen.kelmora"));
    TSceneData start;
    // None of these decimal fractions is exact in binary, so a loss of digits in writing or
    // reading would change the values.
    start.Poles = {{0.1L, -0.3L, 0.7L, 1e-3L}};
    start.Scale = 28;
    QString error;
    ASSERT_TRUE(SaveSceneFile(opened, start, error));
    const struct {
        const char* name;
        int signal;
        bool withFile;
        bool changed;
    } cases[] = {
        {"SIGTERM, without a file", SIGTERM, false, true},
        {"SIGHUP, with a file", SIGHUP, true, true},
        {"SIGTERM, unchanged", SIGTERM, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        // Passed to the child as its first argument; the scene it held is read back from here for
        // the comparison.
        const QString expected = folder.filePath(QStringLiteral("erwartet.kelmora"));
        QStringList arguments{expected};
        if (c.withFile)
            arguments << opened;
        if (!c.changed)
            arguments << QStringLiteral("--unchanged");
        const TChildEnd end = EndChild(data.path(), arguments, c.signal);
        ASSERT_TRUE(end.ended) << "the program ends by itself, without a dialog";
        EXPECT_EQ(end.exitCode, 0);
        if (!c.changed) {
            EXPECT_TRUE(end.recovery.isEmpty()) << "nothing to keep";
            continue;
        }
        ASSERT_FALSE(end.recovery.isEmpty());
        // Claiming, rather than just reading the file, also shows that the lock was freed when the
        // child ended.
        std::vector<TStaleRecovery> stale = ClaimStaleRecoveries(QFileInfo(end.recovery).absolutePath());
        ASSERT_EQ(stale.size(), 1u) << "its program no longer runs";
        TSceneData recovered;
        QString fileName;
        ASSERT_TRUE(stale[0].Read(recovered, fileName, error)) << error.toStdString();
        TSceneData wanted;
        ASSERT_TRUE(ReadSceneFile(expected, wanted, error));
        EXPECT_TRUE(SameScene(recovered, wanted));
        // The name comes back with its full path; a scene without a file comes back without a
        // name.
        EXPECT_EQ(fileName, c.withFile ? opened : QString());
    }
}

} // namespace
