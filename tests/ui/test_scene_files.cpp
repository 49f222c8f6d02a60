// Scenes in files, as the user works with them: the keys and the picture's menu for new, open
// and save, the title with its modified mark, the question about unsaved changes, files that
// cannot be read or written, drops and the command line. The file dialogs and the boxes are
// answered by hooks, so no test waits on a modal window.

#include "editing_fixture.h"

#include "platform/files/AtomicWrite.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "ui/CommandLine.h"
#include "ui/PictureMenu.h"
#include "ui/SceneFiles.h"

#include "picture_menu.h"
#include "support/modal_steps.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

// The poles that Button1 puts into the scene and that WriteScene writes to its files. The tests
// compare them with Poles() as a whole vector, so a change here needs the same change, in the same
// order, in WriteScene.
const std::vector<PoleState> kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

// Runs each test with a main window from EditingTest while two hooks stand in for the file dialog
// and the save question. A test sets chosen and answer, acts through keys, clicks or drops, and
// then looks at what the hooks noted in dialogs and questions and at the boxes collected in
// messages.
class SceneFilesTest : public EditingTest {
public: // the tables of cases drive the fixture too
    // Clears every record and answer first, because some tests call TearDown and SetUp again
    // inside one test body. The hooks are in place before the base sets up the window. The folder
    // is not made anew by a second call, so files of an earlier round are still there.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        questions.clear();
        dialogs.clear();
        messages.clear();
        chosen.clear();
        answer = TSaveAnswer::Cancel;
        // Reads answer when the question comes, not when the hook is set, so a test may change it
        // at any time before it acts. Cancel is the answer until then: an unexpected question
        // leaves the scene as it is, and the test's next check shows it.
        SetQuestionHook([this](const QString& text, const QString&) {
            questions << text;
            return answer;
        });
        // Notes what kind of dialog was asked for and where it would start, then returns chosen as
        // it stands at that moment. A test must therefore set chosen before it presses the key.
        SetFileDialogHook([this](TFileDialogKind kind, const QString& start) {
            dialogs.push_back({kind, start});
            return chosen;
        });
        EditingTest::SetUp();
    }

    // Undoes SetUp in reverse: the base goes first, while the hooks can still answer whatever is
    // asked on the way. Both hooks hold this, so they must be gone before the fixture is
    // destroyed.
    void TearDown() override
    {
        EditingTest::TearDown();
        SetFileDialogHook({});
        SetQuestionHook({});
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // A file with the example poles, the field-line layer on and these settings.
    QString WriteScene(const QString& name, int32_t scale = 20, int32_t lines = 12)
    {
        // The poles are those of kExample, so a test can compare Poles() with it after opening the
        // file. The default scale of 20 differs from the 35 of a new scene, which makes an opened
        // file visible in the scale as well.
        TSceneData data;
        data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
        data.Scale = scale;
        data.Lines = lines;
        data.FieldLines = true;
        QString error;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function
        // with its QString result does not allow.
        EXPECT_TRUE(SaveSceneFile(Path(name), data, error)) << error.toStdString();
        return Path(name);
    }

    static TScene& Scene() { return Form1->Scene(); }

    // The keys as the user presses them in the active main window.
    static void Keys(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // A shortcut of a window is matched only while that window is active. The pole editor or
        // the settings dialog may have taken the activation, so the main window takes it back
        // before the key is sent.
        Form1->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
        Key(Form1, key, modifiers);
    }

    // Saves the example under name through Ctrl+S and the file dialog.
    void SaveExampleAs(const QString& name)
    {
        // Works only while the scene has no file name: with a name known, Ctrl+S saves there
        // without a dialog and chosen is not read. The tests call it once after each SetUp for
        // that reason.
        Click(Form1->Button1);
        chosen = Path(name);
        Keys(Qt::Key_S);
    }

    struct Dialog {
        TFileDialogKind kind;
        QString start;
    };

    // Lives as long as the fixture object, one for each test, and is deleted with its files when
    // that object goes.
    QTemporaryDir folder;
    QString chosen;
    std::vector<Dialog> dialogs;
    // Cancel is also what SetUp goes back to, so a test that expects the scene to be replaced
    // despite unsaved changes has to set another answer.
    TSaveAnswer answer = TSaveAnswer::Cancel;
    QStringList questions;
};

// Drags the file over the main window and drops it there when the window takes it, as the
// platform does. True when the window took it.
bool DropFile(const QString& path)
{
    // The events keep only a pointer to the mime data, so one object on the stack has to outlive
    // both of them. sendEvent delivers at once, which lets the answer to the enter event be read
    // on the next line.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::NoButton, {});
    QApplication::sendEvent(Form1, &enter);
    // A window that refuses the enter event gets no drop from the platform, so none is sent here
    // either.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::NoButton, {});
    QApplication::sendEvent(Form1, &drop);
    // Lets work that the drop may have posted to the event loop finish, so the caller sees the
    // scene after it.
    QCoreApplication::processEvents();
    return true;
}

TEST_F(SceneFilesTest, SavesAndReopensAsSaved)
{
    SaveExampleAs(QStringLiteral("szene.kelmora"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, TFileDialogKind::Save);
    const QString saved = Path(QStringLiteral("szene.kelmora"));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(Scene().FileName(), saved);
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it unreplaced whether
    // the mark is shown or not, so the mark itself has to be checked with isWindowModified().
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("szene.kelmora[*] – Kelmora"));
    EXPECT_FALSE(Form1->isWindowModified());

    // A change, a second Ctrl+S: saved under the same name without asking.
    Click(Form1->CB_Feldlinien);
    // One notch of the wheel moves the scale away from the 35 of a new scene. The value is read
    // back before the save and must return when the file is opened again; 35 would prove nothing,
    // as Ctrl+N sets it too.
    TurnWheel(120);
    const int32_t scale = Koordinatensystem->Scale;
    Keys(Qt::Key_S);
    EXPECT_EQ(dialogs.size(), 1u) << "the name is known";
    EXPECT_FALSE(Form1->isWindowModified());

    // The scene was saved just before, so it is replaced without a question. A new scene has no
    // file, hence the title without a name and without the placeholder.
    Keys(Qt::Key_N);
    EXPECT_TRUE(Poles().empty());
    EXPECT_EQ(Koordinatensystem->Scale, 35);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kelmora"));
    EXPECT_TRUE(questions.isEmpty()) << "nothing unsaved";

    chosen = saved;
    Keys(Qt::Key_O);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].kind, TFileDialogKind::Open);
    // Compared as QDir and not as text, so a different spelling of the same folder, such as a
    // slash at the end, makes no difference.
    EXPECT_EQ(QDir(dialogs[1].start), QDir(folder.path())) << "the folder of the last file";
    EXPECT_EQ(Poles(), kExample);
    EXPECT_EQ(Koordinatensystem->Scale, scale);
    EXPECT_TRUE(Form1->CB_Feldlinien->isChecked());
    EXPECT_EQ(Koordinatensystem->PlotMode, PlotVectors | PlotFieldLines);
    // Opening empties the undo history: an undo must not lead from the opened scene back into the
    // one before it.
    EXPECT_FALSE(Form1->UndoStack->canUndo());
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("szene.kelmora[*] – Kelmora"));
    EXPECT_FALSE(Form1->isWindowModified());
    EXPECT_EQ(OnScreen(), Redrawn());
    EXPECT_TRUE(messages.isEmpty());
}

// Qt's own file dialog, typed into: a name without a suffix gets ".kelmora" before the dialog
// looks for a file of that name, so it asks before replacing one, and "No" keeps the file.
TEST_F(SceneFilesTest, TheSaveDialogAddsTheSuffixBeforeItAsksToReplaceAFile)
{
    // Without the hook the program shows the real dialog, which TModalSteps then operates.
    // TearDown clears the hook once more, which does no harm.
    SetFileDialogHook({});
    // The scale tells which scene is in the file: 20 is the one written here, 35 the example on
    // screen. The check after each round reads it back, so "No" must give 20 and "Yes" 35.
    const QString existing = WriteScene(QStringLiteral("szene.kelmora"), 20);
    const QString typed = Path(QStringLiteral("szene"));
    Click(Form1->Button1);
    // "No" has to come first. It leaves the scene without a file name, so the second Ctrl+S opens
    // the dialog again; after a "Yes" the name would be known and the save would go through
    // without any dialog.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        QString asked;
        // One step for each modal window in the order they appear: the file dialog, the question,
        // and the file dialog again. After "Yes" the dialog closes and the third step is never
        // used, so Done() is false in that round and true after "No".
        TModalSteps steps({
            [&](QWidget& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Speichern unter"));
                TypeFileName(dialog, typed);
            },
            [&](QWidget& box) {
                auto* question = qobject_cast<QMessageBox*>(&box);
                ASSERT_NE(question, nullptr);
                asked = question->text();
                question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            },
            // After "No" the dialog is still open; the user gives up.
            [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); },
        });
        Keys(Qt::Key_S);
        EXPECT_TRUE(asked.contains(QStringLiteral("szene.kelmora"))) << asked.toStdString();
        TSceneData inFile;
        QString error;
        ASSERT_TRUE(ReadSceneFile(existing, inFile, error)) << error.toStdString();
        EXPECT_EQ(inFile.Scale, replace ? 35 : 20);
        // The name as typed, without the suffix, must not turn up as a file beside the right one.
        EXPECT_FALSE(QFile::exists(typed));
        EXPECT_EQ(Scene().FileName(), replace ? existing : QString());
        EXPECT_EQ(steps.Done(), !replace) << "the dialog closes with the file replaced";
    }
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("szene.kelmora[*] – Kelmora"));

    // A new name is saved without a question, the suffix added.
    TModalSteps steps({[&](QWidget& dialog) { TypeFileName(dialog, Path(QStringLiteral("neu"))); }});
    // The scene has a name by now, so a plain Ctrl+S would save over it without a dialog; only
    // "save as" asks again.
    Keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Scene().FileName(), Path(QStringLiteral("neu.kelmora")));
    EXPECT_TRUE(QFile::exists(Scene().FileName()));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SceneFilesTest, SaveAsAsksForANewNameEveryTimeAndTheEditorHasTheKeys)
{
    SaveExampleAs(QStringLiteral("eins.kelmora"));
    chosen = Path(QStringLiteral("zwei.kelmora"));
    Keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(Scene().FileName(), chosen);

    // The same keys in the pole editor, typed into one of its edits.
    OpenEditor();
    Click(Form1->Button1); // one more step, so there is something to save
    chosen = Path(QStringLiteral("drei.kelmora"));
    // The key goes straight to the edit, without the activation of the main window that Keys does,
    // because the point is that the editor carries out the command itself.
    Key(FPolEdit->Edit1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Scene().FileName(), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    // The scene was saved by the key before, so no question comes. With unsaved changes the hook
    // would answer Cancel and the poles would stay.
    Key(FPolEdit->Edit1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(Poles().empty());
    EXPECT_TRUE(Scene().FileName().isEmpty());
}

TEST_F(SceneFilesTest, TheModifiedMarkFollowsChangesUndoAndSave)
{
    // One action and whether the mark must be shown after it. Each step starts from the state the
    // one before it left, so they cannot be reordered or run alone.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool modified;
    };
    SaveExampleAs(QStringLiteral("mark.kelmora"));
    // An undo that returns to the saved state takes the mark away, and the redo brings it back. A
    // layer switched on and off again leaves the mark although the picture is the same: only the
    // undo history leads back to "unmodified", not a comparison. The last undo goes behind the
    // state just saved, so it sets the mark.
    const Step steps[] = {
        {"a drag", [] { Drag(PixelOf(1, 1), {35, 35}); }, true},
        {"its undo", [] { Keys(Qt::Key_Z); }, false},
        {"its redo", [] { Keys(Qt::Key_Y); }, true},
        {"undo again", [] { Keys(Qt::Key_Z); }, false},
        {"a layer", [] { Click(Form1->CB_Potlinien); }, true},
        {"the layer back", [] { Click(Form1->CB_Potlinien); }, true},
        {"save", [] { Keys(Qt::Key_S); }, false},
        {"the wheel", [] { TurnWheel(-120); }, true},
        {"save again", [] { Keys(Qt::Key_S); }, false},
        {"undo behind the save", [] { Keys(Qt::Key_Z); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Form1->isWindowModified(), step.modified);
        EXPECT_EQ(Form1->windowTitle(), QStringLiteral("mark.kelmora[*] – Kelmora"));
    }
}

// Without a file the title is "Kelmora" at rest and "Kelmora*" while the scene is changed;
// undoing back to the start is no change.
TEST_F(SceneFilesTest, WithoutAFileTheTitleMarksAChange)
{
    const auto title = [] {
        return Form1->windowTitle().replace(QStringLiteral("[*]"), Form1->isWindowModified() ? "*" : "");
    };
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kelmora"));
    Click(Form1->Button1);
    EXPECT_EQ(title(), QStringLiteral("Kelmora*"));
    Keys(Qt::Key_Z);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kelmora"));
    EXPECT_FALSE(Form1->isWindowModified());
    Click(Form1->CB_Feldlinien);
    EXPECT_EQ(title(), QStringLiteral("Kelmora*"));
    Keys(Qt::Key_N);
    EXPECT_EQ(questions, QStringList{QStringLiteral("Änderungen an „Unbenannt“ speichern?")});
    EXPECT_EQ(title(), QStringLiteral("Kelmora*")) << "answered Abbrechen";
    answer = TSaveAnswer::Discard;
    Keys(Qt::Key_N);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kelmora"));
    EXPECT_TRUE(Form1->close()) << "an untouched new scene closes without a question";
    EXPECT_EQ(questions.size(), 2);
}

// Every way of replacing the scene or closing the program, with a file and without, changed,
// unchanged or undone to its start, with each answer: what is asked, what is saved, what
// remains.
TEST_F(SceneFilesTest, UnsavedChangesAreAskedForWithEachAnswer)
{
    struct Replace {
        const char* name;
        std::function<void(SceneFilesTest&)> act;
        bool closes;       // the main window is closed by it
        QString fileAfter; // the file name of the scene that replaces it
    };
    const Replace replaces[] = {
        {"Ctrl+N", [](SceneFilesTest&) { Keys(Qt::Key_N); }, false, {}},
        {"Ctrl+O", [](SceneFilesTest& t) {
             t.chosen = t.WriteScene(QStringLiteral("other.kelmora"), 50);
             Keys(Qt::Key_O);
         },
         false, Path(QStringLiteral("other.kelmora"))},
        {"Beispiele", [](SceneFilesTest&) {
             QMenu* menu = OpenPictureMenu();
             ASSERT_NE(menu, nullptr);
             menu->findChild<QMenu*>(QStringLiteral("ReadySceneMenu"))->actions().at(1)->trigger();
             menu->close();
         },
         false,
         {}},
        {"a drop", [](SceneFilesTest& t) {
             EXPECT_TRUE(DropFile(t.WriteScene(QStringLiteral("dropped.kelmora"), 50)));
         },
         false, Path(QStringLiteral("dropped.kelmora"))},
        {"closing the window", [](SceneFilesTest&) { Form1->close(); }, true, {}},
    };
    enum class State {
        Changed,
        Unchanged,
        Undone,
    };
    const std::pair<State, const char*> states[] = {
        {State::Changed, "changed"}, {State::Unchanged, "unchanged"}, {State::Undone, "undone to its start"}};
    const TSaveAnswer answers[] = {TSaveAnswer::Save, TSaveAnswer::Discard, TSaveAnswer::Cancel};
    for (const Replace& replace : replaces)
        for (const bool withFile : {true, false})
            for (const auto& [state, stateName] : states)
                for (TSaveAnswer a : answers) {
                    // Without a change there is no question, so one answer is enough.
                    if (state != State::Changed && a != TSaveAnswer::Save)
                        continue;
                    SCOPED_TRACE(std::string(replace.name) + (withFile ? ", with a file, " : ", without a file, ")
                                 + stateName + ", answered " + std::to_string(int(a)));
                    TearDown();
                    SetUp();
                    const QString file = withFile ? Path(QStringLiteral("frage.kelmora")) : QString();
                    const QString savedAs = Path(QStringLiteral("unbenannt.kelmora"));
                    QFile::remove(savedAs);
                    if (withFile)
                        SaveExampleAs(QStringLiteral("frage.kelmora"));
                    if (state != State::Unchanged) {
                        Click(Form1->Button4);
                        Type(FPolEdit->Edit1, "0");
                        Type(FPolEdit->Edit2, "-3");
                        Type(FPolEdit->Edit3, "0");
                        Type(FPolEdit->Edit4, "2");
                        Click(FPolEdit->Button1);
                        FPolEdit->hide();
                    }
                    if (state == State::Undone)
                        Keys(Qt::Key_Z);
                    const std::vector<PoleState> before = Poles();
                    ASSERT_EQ(Form1->isWindowModified(), state == State::Changed);
                    answer = a;
                    // The save dialog of "Speichern" without a file gets its own name.
                    SetFileDialogHook([this, savedAs](TFileDialogKind kind, const QString&) {
                        return kind == TFileDialogKind::Save ? savedAs : chosen;
                    });

                    replace.act(*this);
                    const QString name = withFile ? QStringLiteral("frage.kelmora") : QStringLiteral("Unbenannt");
                    EXPECT_EQ(questions, state == State::Changed
                                             ? QStringList{QStringLiteral("Änderungen an „%1“ speichern?").arg(name)}
                                             : QStringList{});
                    const bool saved = state == State::Changed && a == TSaveAnswer::Save;
                    TSceneData inFile;
                    QString error;
                    if (withFile) {
                        ASSERT_TRUE(ReadSceneFile(file, inFile, error));
                        EXPECT_EQ(inFile.Poles.size(), saved ? 3u : 2u) << "saved only when asked to";
                    } else {
                        EXPECT_EQ(ReadSceneFile(savedAs, inFile, error), saved) << "a name asked for only to save";
                        if (saved) {
                            EXPECT_EQ(inFile.Poles.size(), 1u);
                        }
                    }
                    if (state == State::Changed && a == TSaveAnswer::Cancel) {
                        EXPECT_TRUE(Form1->isVisible());
                        ASSERT_TRUE(ModelExists());
                        EXPECT_EQ(Poles(), before);
                        EXPECT_EQ(Scene().FileName(), file);
                        EXPECT_TRUE(Form1->isWindowModified());
                    } else if (replace.closes) {
                        EXPECT_FALSE(Form1->isVisible());
                        EXPECT_FALSE(ModelExists());
                    } else {
                        EXPECT_EQ(Scene().FileName(), replace.fileAfter) << "replaced";
                        EXPECT_FALSE(Form1->UndoStack->canUndo());
                        EXPECT_FALSE(Form1->isWindowModified());
                    }
                    EXPECT_TRUE(messages.isEmpty());
                }
}

// "Speichern" of the question without a file asks for a name; cancelling that dialog cancels
// the replace and the close.
TEST_F(SceneFilesTest, CancellingTheSaveDialogOfTheQuestionKeepsTheScene)
{
    Click(Form1->Button1);
    answer = TSaveAnswer::Save;
    chosen.clear();
    Keys(Qt::Key_N);
    EXPECT_EQ(Poles(), kExample);
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(Form1->isWindowModified());
}

TEST_F(SceneFilesTest, AFailedSaveKeepsTheSceneModifiedAndSaysSo)
{
    SaveExampleAs(QStringLiteral("bleibt.kelmora"));
    const QString file = Scene().FileName();
    // Makes the scene modified before the save is tried, so that the mark still being there
    // afterwards shows that the failed save did not clear it.
    Click(Form1->CB_Feldlinien);
    // A folder that is a file: no one can write there, not even root.
    QFile blocker(Path(QStringLiteral("kein-ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    chosen = Path(QStringLiteral("kein-ordner/neu.kelmora"));
    Keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("konnte nicht gespeichert werden"))) << messages[0].toStdString();
    // The name changes only with a save that worked; otherwise the next Ctrl+S would go to the
    // place that has just failed.
    EXPECT_EQ(Scene().FileName(), file);
    EXPECT_TRUE(Form1->isWindowModified());

    // The question's "Speichern" that fails keeps the scene as well.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file)) << "the file's place taken by a folder";
    // The name is known, so this save needs no dialog and fails at the folder. Ctrl+N must then
    // stop, or the changes the user wanted to keep would be lost. messages was not cleared, so the
    // second box makes the count 2.
    answer = TSaveAnswer::Save;
    Keys(Qt::Key_N);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(Poles(), kExample);
    EXPECT_TRUE(Form1->isWindowModified());
}

// A full disk under Ctrl+S: the message names the file and says why, the file and the mark
// stay. A FIFO chosen in the open dialog is refused at once.
TEST_F(SceneFilesTest, AFullDiskAndAFifoAreToldAndChangeNothing)
{
    SaveExampleAs(QStringLiteral("voll.kelmora"));
    const QString file = Scene().FileName();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    Click(Form1->CB_Feldlinien);
    ClearFileFaults();
    SetFileFault(TFileStep::Write, 1, ENOSPC);
    Keys(Qt::Key_S);
    ClearFileFaults();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Die Datei „voll.kelmora“ konnte nicht gespeichert werden: Kein "
                                                   "freier Speicherplatz auf dem Gerät.")});
    EXPECT_TRUE(Form1->isWindowModified());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("voll.kelmora")});

    messages.clear();
    chosen = Path(QStringLiteral("fifo.kelmora"));
    ASSERT_EQ(mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    answer = TSaveAnswer::Discard;
    QElapsedTimer clock;
    clock.start();
    Keys(Qt::Key_O);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Die Datei „fifo.kelmora“ kann nicht geöffnet werden: Das ist "
                                                   "keine gewöhnliche Datei.")});
    EXPECT_EQ(Scene().FileName(), file);
}

TEST_F(SceneFilesTest, AFileThatCannotBeReadLeavesTheSceneAsItWas)
{
    SaveExampleAs(QStringLiteral("gut.kelmora"));
    // The wheel and the layer make the scene differ from its file. If a failed open fell back to
    // the saved state or to a new scene, the scale, the layer and the picture would show it.
    TurnWheel(120);
    Click(Form1->CB_Potlinien);
    const TSceneData before = Scene().Data();
    const QImage picture = Picture();
    QFile bad(Path(QStringLiteral("kaputt.kelmora")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The text breaks off inside the list of poles, so the file can be opened but not parsed. The
    // second name in the loop stands for a file that is not there at all.
    bad.write("{ \"kelmora\": 1, \"poles\": [");
    bad.close();
    // The scene is modified, so Ctrl+O asks first. Cancel would end it before the file is read,
    // and the test would pass without trying anything. Even after "Discard" the changes must still
    // be there when the reading fails.
    answer = TSaveAnswer::Discard;

    for (const QString& name : {QStringLiteral("kaputt.kelmora"), QStringLiteral("fehlt.kelmora")}) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        chosen = Path(name);
        Keys(Qt::Key_O);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(name)) << "names the file: " << messages[0].toStdString();
        const TSceneData now = Scene().Data();
        EXPECT_EQ(now.Poles.size(), before.Poles.size());
        EXPECT_EQ(now.Scale, before.Scale);
        EXPECT_EQ(now.Equipotentials, before.Equipotentials);
        EXPECT_EQ(Scene().FileName(), Path(QStringLiteral("gut.kelmora")));
        EXPECT_TRUE(Form1->isWindowModified());
        EXPECT_EQ(Picture(), picture);
    }
}

TEST_F(SceneFilesTest, OpeningUpdatesAnOpenSettingsDialogAndTheWheelOnlyItsGrid)
{
    Click(Form1->Button2);
    Type(Form3->Edit2, "777"); // typing in progress
    TurnWheel(120);
    EXPECT_EQ(Form3->Edit3->text(), "44");
    EXPECT_EQ(Form3->Edit2->text(), "777") << "the typing stays";

    chosen = WriteScene(QStringLiteral("einstellungen.kelmora"), 20, 12);
    answer = TSaveAnswer::Discard;
    Keys(Qt::Key_O);
    EXPECT_EQ(Form3->Edit1->text(), "12");
    EXPECT_EQ(Form3->Edit3->text(), "20");
    EXPECT_TRUE(Form1->CB_Vektoren->isChecked());
    EXPECT_TRUE(Form1->CB_Feldlinien->isChecked());
    EXPECT_FALSE(Form1->CB_Potlinien->isChecked());
}

TEST_F(SceneFilesTest, ThePictureMenuHasTheFileCommandsAndTheReadyScenes)
{
    QMenu* menu = OpenPictureMenu();
    ASSERT_NE(menu, nullptr);
    // The file section ends the menu; the sections before it are about the picture.
    const QStringList texts = EntryTexts(*menu);
    const qsizetype first = texts.indexOf(QStringLiteral("Neu"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first), (QStringList{"Neu", "Öffnen…", "Speichern", "Speichern unter…", "-",
                                             "Beispiele"}));
    QStringList keys;
    for (const QAction* action : menu->actions())
        keys << action->shortcut().toString();
    EXPECT_EQ(keys.mid(first, 4), (QStringList{"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S"}));
    const QMenu* examples = menu->findChild<QMenu*>(QStringLiteral("ReadySceneMenu"));
    ASSERT_NE(examples, nullptr);
    QStringList labels;
    for (const TReadyScene& ready : ReadyScenes())
        labels << ready.label;
    EXPECT_EQ(EntryTexts(*examples), labels);
    EXPECT_EQ(labels, (QStringList{"Dipol", "Zwei gleiche Ladungen", "+2 und −1", "Quadrupol",
                                   "Zwei Ladungsreihen", "Ladung vor leitender Ebene mit Spiegelladung"}));

    // "Neu" from the menu, by the mouse.
    Click(Form1->Button1);
    answer = TSaveAnswer::Discard;
    ClickEntry(*menu, QStringLiteral("Neu"));
    EXPECT_TRUE(Poles().empty());
    EXPECT_EQ(Form1->PictureMenu->OpenMenu(), nullptr) << "the menu closes";
}

// A ready scene opens as a new scene without a file; one whose resource is missing tells so
// as a failed open does and leaves the scene.
TEST_F(SceneFilesTest, EveryReadySceneOpensWithoutAFileOrSaysWhyNot)
{
    SaveExampleAs(QStringLiteral("vorher.kelmora"));
    for (const TReadyScene& ready : ReadyScenes()) {
        SCOPED_TRACE(ready.label.toStdString());
        Scene().Load(Scene().Data(), Path(QStringLiteral("vorher.kelmora")));
        messages.clear();
        QMenu* menu = OpenPictureMenu();
        ASSERT_NE(menu, nullptr);
        menu->findChild<QMenu*>(QStringLiteral("ReadySceneMenu"))->actions().at(static_cast<qsizetype>(&ready - ReadyScenes().data()))->trigger();
        menu->close();
        if (QFile::exists(ready.resource)) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_TRUE(Scene().FileName().isEmpty());
            EXPECT_FALSE(Poles().empty());
            EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kelmora"));
        } else {
            EXPECT_EQ(messages.size(), 1);
            EXPECT_EQ(Poles(), kExample);
            EXPECT_FALSE(Scene().FileName().isEmpty());
        }
    }
}

TEST_F(SceneFilesTest, ADroppedSceneFileOpensAndOtherFilesAreRefused)
{
    const QString scene = WriteScene(QStringLiteral("gezogen.kelmora"));
    const QString text = Path(QStringLiteral("notiz.txt"));
    // Creates an empty file: opening for writing makes it, and the temporary QFile closes it at
    // the end of the statement.
    QFile(text).open(QIODevice::WriteOnly);
    EXPECT_FALSE(DropFile(text));
    EXPECT_FALSE(DropFile(folder.path())) << "a folder";
    // Checked before the good drop, since afterwards a name left by a refused file could no longer
    // be told apart.
    EXPECT_TRUE(Scene().FileName().isEmpty());
    EXPECT_TRUE(DropFile(scene));
    EXPECT_EQ(Scene().FileName(), scene);
    EXPECT_EQ(Poles(), kExample);
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("gezogen.kelmora[*] – Kelmora"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(CommandLine, ReadsOneFileHelpVersionAndAnExport)
{
    using Action = TCommandLine::TAction;
    struct Case {
        QStringList arguments;
        Action action;
        QString file;
        QString exportFile;
        QSize exportSize;
        const char* message; // a part of the error's text
    };
    const Case cases[] = {
        {{"kelmora"}, Action::Run, {}, {}, {}, nullptr},
        {{"kelmora", "a b.kelmora"}, Action::Run, "a b.kelmora", {}, {}, nullptr},
        {{"kelmora", "--help"}, Action::Help, {}, {}, {}, nullptr},
        {{"kelmora", "-h"}, Action::Help, {}, {}, {}, nullptr},
        {{"kelmora", "--version"}, Action::Version, {}, {}, {}, nullptr},
        {{"kelmora", "--gibt-es-nicht"}, Action::Error, {}, {}, {}, "Unbekannte Option: --gibt-es-nicht"},
        {{"kelmora", "a.kelmora", "b.kelmora"}, Action::Error, {}, {}, {}, "Nur eine Datei"},
        {{"kelmora", ""}, Action::Error, {}, {}, {}, "Der Name der Datei ist leer."},
        // The export of an empty scene or of a file, the file before or after the options.
        {{"kelmora", "--export", "bild.svg"}, Action::Export, {}, "bild.svg", {}, nullptr},
        {{"kelmora", "--export=bild.pdf", "s.kelmora"}, Action::Export, "s.kelmora", "bild.pdf", {}, nullptr},
        {{"kelmora", "s.kelmora", "--export", "bild.png", "--size", "800x600"}, Action::Export, "s.kelmora", "bild.png", QSize(800, 600), nullptr},
        {{"kelmora", "--size", "1X16384", "--export", "BILD.PNG"}, Action::Export, {}, "BILD.PNG", QSize(1, 16384), nullptr},
        {{"kelmora", "--export", "bild.png", "--help"}, Action::Help, {}, {}, {}, nullptr},
        {{"kelmora", "--export"}, Action::Error, {}, {}, {}, "Nach --export fehlt der Wert."},
        {{"kelmora", "--export", ""}, Action::Error, {}, {}, {}, "fehlt der Name"},
        {{"kelmora", "--export", "a.png", "--export", "b.png"}, Action::Error, {}, {}, {}, "Nur ein Bild"},
        {{"kelmora", "--export", "a.png", "a.kelmora", "b.kelmora"}, Action::Error, {}, {}, {}, "Nur eine Datei"},
        {{"kelmora", "--export", "bild.png", "--size"}, Action::Error, {}, {}, {}, "Nach --size fehlt der Wert."},
        {{"kelmora", "--size", "800x600"}, Action::Error, {}, {}, {}, "nur zusammen mit --export"},
        {{"kelmora", "--export", "bild.svg", "--size", "800x600"}, Action::Error, {}, {}, {}, "nur für PNG"},
        {{"kelmora", "--export", "bild.pdf", "--size", "800x600"}, Action::Error, {}, {}, {}, "nur für PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TCommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.exportFile, c.exportFile);
        EXPECT_EQ(line.exportSize, c.exportSize);
        EXPECT_EQ(line.text.isEmpty(), c.action == Action::Run || c.action == Action::Export);
        if (c.message != nullptr) {
            EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.message))) << line.text.toStdString();
        }
        if (c.action != Action::Error) {
            const bool windowless = c.action != Action::Run;
            EXPECT_EQ(OpensNoWindow(c.arguments), windowless);
        }
    }
    // A line in error opens no window either when it asks for an export; main tells the error
    // then without a display.
    EXPECT_FALSE(OpensNoWindow({"kelmora", "--gibt-es-nicht"}));
    EXPECT_TRUE(OpensNoWindow({"kelmora", "--export", "a.png", "a.kelmora", "b.kelmora"}));
    const QString help = ReadCommandLine({"kelmora", "--help"}).text;
    for (const char* part : {"DATEI", "--export <BILD>", "--size <BxH>", "PNG, SVG oder PDF"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
}

// Sizes of a PNG: width and height in pixels, each from 1 to the largest side of an export.
TEST(CommandLine, RefusesASizeThatIsNoPngSize)
{
    // Covers a side of 0, one pixel above the largest side of 16384, a missing or a third side, a
    // sign, a space, a decimal comma and plain words. 9999999999 does not fit into 32 bits and
    // must be refused, not wrapped round to some valid size.
    for (const char* size : {"0x600", "800x0", "16385x10", "800", "800x", "x600", "-800x600", "800x600x2",
                             "8 00x600", "800,5x600", "9999999999x1", "breitxhoch"}) {
        const TCommandLine line = ReadCommandLine({"kelmora", "--export", "bild.png", "--size", size});
        EXPECT_EQ(line.action, TCommandLine::TAction::Error) << size;
        EXPECT_TRUE(line.text.startsWith(QStringLiteral("Die Größe „%1“ ist ungültig").arg(size)))
            << size << ": " << line.text.toStdString();
    }
}

// The start with a file, as main does it: a good one is open, a bad one is told and the run
// goes on with the empty scene of a start without a file.
TEST_F(SceneFilesTest, TheFileOnTheCommandLineOpensAtStart)
{
    const QString good = WriteScene(QStringLiteral("start.kelmora"));
    const QString bad = Path(QStringLiteral("gibt-es-nicht.kelmora"));
    for (const QString& path : {good, bad}) {
        SCOPED_TRACE(path.toStdString());
        TearDown();
        SetUp();
        // Taken from the fresh window, so the check after the bad file compares with a real start
        // and not with a fixed number.
        const TSceneData start = Scene().Data();
        // Turns the path into one relative to the folder, here just the file's name, as a user
        // would type it there. It means something only while that folder is the current one.
        const TCommandLine line = ReadCommandLine({"kelmora", QDir(folder.path()).relativeFilePath(path)});
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(folder.path());
        Form1->SceneFiles->OpenFile(line.file, Form1);
        // Put back at once and before any check, because the current folder belongs to the whole
        // process and a failed ASSERT below would leave the test without restoring it.
        QDir::setCurrent(cwd);
        if (path == good) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(Scene().FileName(), good) << "kept as an absolute path";
            EXPECT_EQ(Poles(), kExample);
            EXPECT_EQ(Form1->windowTitle(), QStringLiteral("start.kelmora[*] – Kelmora"));
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QStringLiteral("gibt-es-nicht.kelmora")));
            EXPECT_TRUE(Poles().empty());
            EXPECT_EQ(Scene().Data().Scale, start.Scale);
            EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kelmora"));
        }
    }
}

} // namespace
