// The picture exported from the main window: Ctrl+E and the picture's menu, where the save
// dialog starts and how its filters add the suffix, the picture as shown in each format, and
// a failed export that tells why and loses nothing. The dialog is answered by its hook, but
// for the test of Qt's own dialog.

#include "editing_fixture.h"

#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "ui/SceneFiles.h"

#include "picture_menu.h"
#include "support/modal_steps.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The file as a raster of 96 pixels to the inch, through the tools a user would view it with.
QImage Rendered(const QString& path, const QTemporaryDir& scratch)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("png"))
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    const QString out = scratch.filePath(QStringLiteral("rendered"));
    QProcess tool;
    if (suffix == QLatin1String("svg"))
        tool.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), out + QStringLiteral(".png"), path});
    else
        tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), path, out});
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool Reddish(QRgb p) { return qRed(p) - qGreen(p) >= 64 && qRed(p) - qBlue(p) >= 64; }
bool Bluish(QRgb p) { return qBlue(p) - qGreen(p) >= 64 && qBlue(p) - qRed(p) >= 64; }
bool Greenish(QRgb p) { return qGreen(p) - std::max(qRed(p), qBlue(p)) >= 32; }

// While it lives, no file of this process grows beyond a few bytes: a write fails part way, as
// on a full disk, even for root.
class TFileSizeLimit {
public:
    TFileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous_;
        small.rlim_cur = 1024;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

class ExportPictureTest : public EditingTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetFileDialogHook([this](TFileDialogKind kind, const QString& start) {
            EXPECT_EQ(kind, TFileDialogKind::Save);
            starts << start;
            return chosen;
        });
        EditingTest::SetUp();
    }

    void TearDown() override
    {
        EditingTest::TearDown();
        SetFileDialogHook({});
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // Ctrl+E pressed in the active main window, the dialog answered with path.
    void ExportAs(const QString& path)
    {
        chosen = path;
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Key(Form1, Qt::Key_E, Qt::ControlModifier);
    }

    // The example zoomed in once, its field lines and equipotentials shown and no arrows: a
    // region and a set of layers other than those of the start.
    static void ShowZoomedExampleWithoutArrows()
    {
        Click(Form1->Button1);
        Click(Form1->CB_Vektoren);
        Click(Form1->CB_Feldlinien);
        Click(Form1->CB_Potlinien);
        TurnWheel(120);
        ASSERT_EQ(Koordinatensystem->Scale, 44);
    }

    QTemporaryDir folder;
    QString chosen;
    QStringList starts;
};

TEST_F(ExportPictureTest, CtrlEWritesThePictureAsShownInTheFormatOfTheSuffix)
{
    ShowZoomedExampleWithoutArrows();
    const QImage shown = OnScreen();
    ASSERT_EQ(shown, Picture());
    const bool modified = Form1->Scene().Modified();
    const QPoint positive = PixelOf(1, 1);
    const QPoint negative = PixelOf(-2, 1);
    const int discRadius = static_cast<int>(Koordinatensystem->PolRadius * Koordinatensystem->Scale) + 2;

    for (const QString& name : {QStringLiteral("bild.png"), QStringLiteral("bild.svg"), QStringLiteral("bild.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        ExportAs(Path(name));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
        const QImage image = Rendered(Path(name), folder);
        ASSERT_EQ(image.size(), shown.size());
        if (name.endsWith(QLatin1String(".png"))) {
            EXPECT_EQ(image, shown) << "the picture's own pixels";
            continue;
        }
        // The same region: the discs where the zoomed picture has them.
        EXPECT_TRUE(Reddish(image.pixel(positive))) << "the positive pole at " << positive.x() << "," << positive.y();
        EXPECT_TRUE(Bluish(image.pixel(negative))) << "the negative pole at " << negative.x() << "," << negative.y();
        // The same layers: equipotentials, and no arrows (blue only in the negative disc).
        int green = 0;
        int strayBlue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                green += Greenish(pixel) ? 1 : 0;
                if (Bluish(pixel) && (QPoint(x, y) - negative).manhattanLength() > 2 * discRadius)
                    ++strayBlue;
            }
        EXPECT_GT(green, 300) << "the equipotential lines";
        EXPECT_EQ(strayBlue, 0) << "no arrows";
    }
    EXPECT_EQ(Picture(), shown) << "the picture is not redrawn";
    EXPECT_EQ(Form1->Scene().Modified(), modified);
}

TEST_F(ExportPictureTest, ThePictureMenuHasTheExportInASectionOfItsOwnBeforeTheFiles)
{
    QMenu* menu = OpenPictureMenu();
    ASSERT_NE(menu, nullptr);
    const QStringList texts = EntryTexts(*menu);
    const qsizetype at = texts.indexOf(QStringLiteral("Bild exportieren…"));
    ASSERT_GE(at, 2) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.mid(at - 2, 5),
              (QStringList{"Linien ∝ Ladung", "-", "Bild exportieren…", "-", "Neu"}));
    EXPECT_EQ(menu->actions()[at]->shortcut().toString(), "Ctrl+E");

    Click(Form1->Button1);
    chosen = Path(QStringLiteral("aus-dem-menü.png"));
    ClickEntry(*menu, QStringLiteral("Bild exportieren…"));
    EXPECT_EQ(QImage(chosen).convertToFormat(QImage::Format_RGB32), Picture());
    EXPECT_EQ(starts.size(), 1);
}

// The dialog starts where the user last exported to, else in the folder of the scene's file;
// a failed export or a cancelled dialog moves it nowhere.
TEST_F(ExportPictureTest, TheDialogStartsInTheFolderOfTheLastExportOrElseOfTheScene)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("szenen")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bilder")));
    QString error;
    TSceneData data;
    ASSERT_TRUE(SaveSceneFile(Path(QStringLiteral("szenen/s.kelmora")), data, error));
    WriteFile(Path(QStringLiteral("kein-ordner")), "");

    const struct Step {
        const char* name;
        std::function<void()> before;
        QString answer; // empty: cancelled
        QString expectedStart;
    } steps[] = {
        {"no file, no export", {}, {}, QString()},
        {"the scene's folder", [this] { Form1->SceneFiles->OpenFile(Path(QStringLiteral("szenen/s.kelmora")), Form1); },
         Path(QStringLiteral("bilder/a.svg")), Path(QStringLiteral("szenen"))},
        {"the last export's folder", {}, Path(QStringLiteral("kein-ordner/b.png")), Path(QStringLiteral("bilder"))},
        {"still there after a failure", {}, {}, Path(QStringLiteral("bilder"))},
        {"and after a new scene", [] { Form1->SceneFiles->NewScene(Form1); }, {}, Path(QStringLiteral("bilder"))},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.before)
            step.before();
        starts.clear();
        ExportAs(step.answer);
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts[0], step.expectedStart);
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("bilder/a.svg"))));
    EXPECT_EQ(messages.size(), 1) << "the failure told";
}

TEST_F(ExportPictureTest, AFailedExportSaysWhyAndLeavesTheFileAndTheSceneAsTheyWere)
{
    Click(Form1->Button1);
    Click(Form1->CB_Feldlinien);
    const QImage shown = Picture();
    const bool modified = Form1->Scene().Modified();
    const int steps = Form1->UndoStack->count();
    WriteFile(Path(QStringLiteral("kein-ordner")), ""); // a folder that is a file: no one can write there
    WriteFile(Path(QStringLiteral("bild.png")), "das Bild von gestern");
    WriteFile(Path(QStringLiteral("bild.gif")), "das Bild von vorgestern");
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);

    struct Case {
        const char* name;
        QString file;
        const char* reason; // a part of the message
        bool fullDisk;
    };
    const Case cases[] = {
        {"an unwritable folder", Path(QStringLiteral("kein-ordner/bild.png")), "Ein Teil des Pfades ist kein Ordner.", false},
        {"a write that fails part way", Path(QStringLiteral("bild.png")), "Die Datei wird zu groß.", true},
        {"a format that is none of the three", Path(QStringLiteral("bild.gif")), "„.gif“ ist unbekannt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        {
            std::optional<TFileSizeLimit> limit;
            if (c.fullDisk)
                limit.emplace();
            ExportAs(c.file);
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Das Bild konnte nicht nach „%1“ exportiert werden: ").arg(c.file)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_EQ(Contents(Path(QStringLiteral("bild.png"))), "das Bild von gestern");
        EXPECT_EQ(Contents(Path(QStringLiteral("bild.gif"))), "das Bild von vorgestern");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before) << "nothing left behind";
        EXPECT_EQ(Picture(), shown);
        EXPECT_EQ(OnScreen(), shown);
        EXPECT_EQ(Form1->Scene().Modified(), modified);
        EXPECT_EQ(Form1->UndoStack->count(), steps);
    }
    // Then the same file is replaced whole.
    messages.clear();
    ExportAs(Path(QStringLiteral("bild.png")));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QImage(Path(QStringLiteral("bild.png"))).convertToFormat(QImage::Format_RGB32), shown);
}

// Qt's own save dialog: it offers the three formats, PNG first, and a name typed without a
// suffix gets that of the filter the user picked.
TEST_F(ExportPictureTest, TheSaveDialogAddsTheSuffixOfTheChosenFilter)
{
    SetFileDialogHook({});
    const QStringList filters{"PNG-Bild (*.png)", "SVG-Grafik (*.svg)", "PDF-Dokument (*.pdf)"};
    const struct Case {
        int downs; // presses of the down key on the filter list
        const char* typed;
        const char* written;
        QByteArray start; // of the file's bytes
    } cases[] = {
        {0, "als-png", "als-png.png", "\x89PNG"},
        {1, "als-svg", "als-svg.svg", "<?xml"},
        {2, "als-pdf", "als-pdf.pdf", "%PDF-"},
        {2, "typed.svg", "typed.svg", "<?xml"}, // a typed suffix stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TModalSteps steps({[&](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Bild exportieren");
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            QStringList offered;
            for (int i = 0; i < types->count(); ++i)
                offered << types->itemText(i);
            EXPECT_EQ(offered, filters);
            EXPECT_EQ(types->currentIndex(), 0);
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            TypeFileName(dialog, Path(QString::fromUtf8(c.typed)));
        }});
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Key(Form1, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(steps.Done());
        EXPECT_TRUE(Contents(Path(QString::fromUtf8(c.written))).startsWith(c.start));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

} // namespace
