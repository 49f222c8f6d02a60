// kelmora --export: the built program run as a child without any display, its files and exit
// codes, and its picture compared with the one the main window shows for the same scene.

#include "editing_fixture.h"

#include "field/TraceFaults.h"
#include "platform/base/ErrorReport.h"
#include "scene/Model.h"
#include "scene/SceneFile.h"
#include "ui/CommandLineExport.h"
#include "ui/SceneFiles.h"

#include "support/full_disk.h"
#include "support/message_catcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that is missing or unreadable gives the same empty array as an empty one, so comparing
// two files needs a check for emptiness first.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TProgramRun {
    bool ended = false; // by itself, within the time allowed
    int exitCode = -1;
    QString out;
    QString err;
};

// The program with the arguments, in folder, with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// unset (or DISPLAY as given) and its settings in the folder. inChild runs in the child before
// the program starts. program is what runs, the built program unless another is given.
TProgramRun RunProgram(const QStringList& arguments, const QString& folder, std::function<void()> inChild = {},
                       const QString& display = {}, const QString& program = QStringLiteral(KELMORA_PROGRAM))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    // The settings of the user (a remembered language, say) play no part.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/.config"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    TProgramRun run;
    run.ended = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.ended) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The example pair with every layer on and settings other than those of the start.
TSceneData ExampleScene()
{
    TSceneData data;
    data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
    data.Scale = 28;
    // SvgSize demands more than 16 path elements from this scene, so a change of Lines means
    // looking at that bound too.
    data.Lines = 16;
    data.FieldLines = true;
    data.Equipotentials = true;
    return data;
}

class CommandLineExportTest : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can name
    // szene.kelmora without checking for it. The folder is new for each test and goes with the
    // fixture.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        ASSERT_TRUE(SaveSceneFile(Path(QStringLiteral("szene.kelmora")), ExampleScene(), error));
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
    // Plain files in QDir's default order by name, so two listings of the same names are equal
    // whatever the order they were written in.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files); }

    QTemporaryDir folder;
};

// The width and height attributes of the SVG's root element, after the whole file has parsed.
QSize SvgSize(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    QSize size;
    int paths = 0;
    while (!xml.atEnd()) {
        // atEnd also turns true at a syntax error, so the loop ends on a broken file as well, and
        // hasError tells the two endings apart afterwards.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first svg element with a usable size wins; one nested deeper cannot replace it.
        // toInt gives 0 for a text with a unit: "635" becomes 635, while "635mm" leaves the width
        // 0 and fails the caller's comparison.
        if (xml.name() == QLatin1String("svg") && size.isEmpty())
            size = QSize(xml.attributes().value("width").toInt(), xml.attributes().value("height").toInt());
        paths += xml.name() == QLatin1String("path") ? 1 : 0;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(paths, 16) << "the field lines and levels as paths";
    return size;
}

TEST_F(CommandLineExportTest, WritesEachFormatWithoutADisplay)
{
    const QSize window(DefaultPictureWidth, DefaultPictureHeight);
    ASSERT_EQ(window, QSize(635, 440));
    struct Case {
        QStringList arguments;
        QString file;
        std::function<void(const QByteArray&)> check;
    };
    const auto pngOf = [](QSize size) {
        return [size](const QByteArray& bytes) { EXPECT_EQ(QImage::fromData(bytes, "PNG").size(), size); };
    };
    const Case cases[] = {
        {{"--export", "bild.png", "szene.kelmora"}, "bild.png", pngOf(window)},
        {{"szene.kelmora", "--export", "gross.png", "--size", "800x600"}, "gross.png", pngOf(QSize(800, 600))},
        {{"--export", "leer.png"}, "leer.png", pngOf(window)},
        {{"--export", "bild.svg", "szene.kelmora"}, "bild.svg", [window](const QByteArray& bytes) { EXPECT_EQ(SvgSize(bytes), window); }},
        {{"--export", "bild.pdf", "szene.kelmora"}, "bild.pdf", [](const QByteArray& bytes) { EXPECT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(16).toStdString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TProgramRun run = RunProgram(c.arguments, folder.path());
        ASSERT_TRUE(run.ended) << "the export ends by itself";
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        c.check(Contents(Path(c.file)));
    }
}

TEST_F(CommandLineExportTest, AFailureExitsWithOneSaysWhyAndLeavesAnExistingFile)
{
    QFile(Path(QStringLiteral("kein-ordner"))).open(QIODevice::WriteOnly); // a folder that is a file
    QFile broken(Path(QStringLiteral("kaputt.kelmora")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"kelmora\": 1, \"poles\": [");
    broken.close();
    QFile old(Path(QStringLiteral("alt.png")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("das Bild von gestern");
    old.close();
    const QStringList before = Files();

    // As on a full disk: no file of the child grows beyond a few bytes, whoever runs it.
    const auto fullDisk = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    struct Case {
        const char* name;
        QStringList arguments;
        const char* message; // a part of the message on standard error
        std::function<void()> inChild;
    };
    const Case cases[] = {
        {"an unwritable folder", {"--export", "kein-ordner/bild.png", "szene.kelmora"}, "Das Bild konnte nicht nach „kein-ordner/bild.png“ exportiert werden: Ein Teil des Pfades ist kein Ordner.", {}},
        {"a write that fails part way", {"--export", "alt.png", "szene.kelmora"}, "Das Bild konnte nicht nach „alt.png“ exportiert werden: Die Datei wird zu groß.", fullDisk},
        {"a scene file that is not there", {"--export", "alt.png", "fehlt.kelmora"}, "Die Datei „fehlt.kelmora“ kann nicht geöffnet werden", {}},
        {"a scene file that is broken", {"--export", "alt.png", "kaputt.kelmora"}, "Die Datei „kaputt.kelmora“ kann nicht geöffnet werden", {}},
        {"a bad size", {"--export", "alt.png", "--size", "800x0", "szene.kelmora"}, "Die Größe „800x0“ ist ungültig", {}},
        {"a size for an SVG", {"--export", "alt.svg", "--size", "800x600"}, "--size gilt nur für PNG-Bilder", {}},
        {"an unknown suffix", {"--export", "alt.gif", "szene.kelmora"}, "Das Format „.gif“ ist unbekannt", {}},
        {"no name for the picture", {"szene.kelmora", "--export"}, "Nach --export fehlt der Wert.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TProgramRun run = RunProgram(c.arguments, folder.path(), c.inChild);
        ASSERT_TRUE(run.ended) << "the export ends by itself";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(Contents(Path(QStringLiteral("alt.png"))), "das Bild von gestern");
        EXPECT_EQ(Files(), before) << "nothing new in the folder";
    }
}

// On a full disk the export of each format exits with 1 and the reason, the old file whole;
// a FIFO as the scene and an empty name are refused at once.
TEST_F(CommandLineExportTest, AFullDiskAFifoAndAnEmptyNameExitWithOne)
{
    TSmallDisk disk;
    if (disk.Mounted()) {
        for (const char* format : {"png", "svg", "pdf"}) {
            SCOPED_TRACE(format);
            const QString picture = disk.Path(QStringLiteral("bild.") + QLatin1String(format));
            QFile old(picture);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("das Bild von gestern");
            old.close();
            disk.Fill();
            const TProgramRun run = RunProgram({"--export", picture, "szene.kelmora"}, folder.path());
            ASSERT_TRUE(run.ended);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QStringLiteral("Kein freier Speicherplatz auf dem Gerät."))) << run.err.toStdString();
            EXPECT_EQ(Contents(picture), "das Bild von gestern");
            QFile::remove(disk.Path(QStringLiteral(".filler")));
        }
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(Path(QStringLiteral("fifo.kelmora"))).constData(), 0600), 0);
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--export", "bild.png", "fifo.kelmora"}, "Die Datei „fifo.kelmora“ kann nicht geöffnet werden: Das ist keine gewöhnliche Datei."},
        {{"--export", "bild.png", ""}, "Der Name der Datei ist leer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const TProgramRun run = RunProgram(c.arguments, folder.path());
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("bild.png"))));
    }
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here for the full disk";
}

// A scene file whose name has bytes that are no UTF-8 opens from the command line.
TEST_F(CommandLineExportTest, ANameThatIsNoUtf8OpensFromTheCommandLine)
{
    const QByteArray raw = QFile::encodeName(folder.path()) + "/caf\xe9.kelmora";
    ASSERT_EQ(link(QFile::encodeName(Path(QStringLiteral("szene.kelmora"))).constData(), raw.constData()), 0);
    // The name goes through the shell as bytes, as a terminal passes it.
    const TProgramRun run = RunProgram({QStringLiteral("-c"), QStringLiteral("exec \"$0\" --export bild.png \"$(printf 'caf\\351.kelmora')\""),
                                        QStringLiteral(KELMORA_PROGRAM)},
                                       folder.path(), {}, {}, QStringLiteral("/bin/sh"));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("bild.png"))));
}

// Without a display only the interactive run refuses to start.
TEST_F(CommandLineExportTest, HelpAndVersionNeedNoDisplayTheWindowDoes)
{
    const char* const kNoDisplay = "Kelmora Simulator braucht eine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).\n";
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--export <BILD>", nullptr},
        {{"--version"}, 0, "Kelmora Simulator ", nullptr},
        {{"--gibt-es-nicht"}, 1, nullptr, "Unbekannte Option: --gibt-es-nicht"},
        {{}, 1, nullptr, kNoDisplay},
        {{"szene.kelmora"}, 1, nullptr, kNoDisplay},
        // The same in English for one run; an unknown language is refused in German.
        {{"--lang", "en", "--help"}, 0, "--export <IMAGE>", nullptr},
        {{"--lang=en", "--gibt-es-nicht"}, 1, nullptr, "Unknown option: --gibt-es-nicht"},
        {{"--lang", "en", "--export", "bild.gif"}, 1, nullptr, "The format “.gif” is unknown"},
        {{"--lang", "en"}, 1, nullptr, "Kelmora Simulator needs a graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)."},
        // With the display's platform chosen, told before the application object exists.
        {{"-platform", "xcb"}, 1, nullptr, kNoDisplay},
        {{"-platform", "xcb", "--lang", "en"}, 1, nullptr, "needs a graphical display"},
        {{"--lang", "fr", "--help"}, 1, nullptr, "Die Sprache „fr“ gibt es nicht: möglich sind de und en."},
        {{"--lang"}, 1, nullptr, "Nach --lang fehlt der Wert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TProgramRun run = RunProgram(c.arguments, folder.path());
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.out != nullptr) {
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << run.out.toStdString();
        }
        if (c.err != nullptr) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
        }
    }
}

// A display that is named but does not answer is told in one line of the run's language, not in
// the toolkit's messages and an abort.
TEST_F(CommandLineExportTest, ADisplayThatDoesNotAnswerIsToldInOneLine)
{
    struct Case {
        QStringList arguments;
        const char* line;
    };
    const Case cases[] = {
        {{}, "Kelmora Simulator kann die grafische Anzeige :97 nicht öffnen.\n"},
        {{"--lang", "en"}, "Kelmora Simulator cannot open the graphical display :97.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const TProgramRun run = RunProgram(c.arguments, folder.path(), {}, QStringLiteral(":97"));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.endsWith(QString::fromUtf8(c.line))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("xcb"))) << run.err.toStdString();
    }
}

// A trace that fails while the export draws is the export's failure, told in its message, and
// no box opens: on the command line no one would close it.
TEST(CommandLineExport, ATraceThatFailsFailsTheExportWithoutABox)
{
    QTemporaryDir folder;
    QString error;
    const QString scene = folder.filePath(QStringLiteral("szene.kelmora"));
    ASSERT_TRUE(SaveSceneFile(scene, ExampleScene(), error));
    TMessageCatcher caught;
    SetTraceFaultHook([](TTraceStep step) {
        if (step == TTraceStep::GrowLine)
            throw std::bad_alloc();
    });
    const QString picture = folder.filePath(QStringLiteral("bild.png"));
    const bool written = ExportScenePicture(scene, picture, QSize(), error);
    SetTraceFaultHook({});
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("Das Bild konnte nicht nach „%1“ exportiert werden: Nicht genug Speicher für die "
                                    "Feldlinien.")
                         .arg(picture));
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(caught.messages.empty());
    EXPECT_FALSE(ModelExists()) << "the export's model is freed";

    // The application's own handling of such errors is back.
    ReportError(std::make_exception_ptr(std::runtime_error("danach")));
    EXPECT_EQ(caught.Texts(), QStringList{"danach"});
}

TEST(ExportRegion, TheDefaultRegionScaledToFitAndWidenedToTheImagesAspect)
{
    struct Case {
        const char* name;
        QSize image;
        std::optional<QSize> picture;
    };
    const Case cases[] = {
        {"the picture's own size", {635, 440}, QSize(635, 440)},
        {"twice as large", {1270, 880}, QSize(635, 440)},
        {"higher: more rows, rounded up", {1600, 1200}, QSize(635, 477)},
        {"wider", {1600, 400}, QSize(1760, 440)},
        {"tall", {400, 1600}, QSize(635, 2540)},
        {"a single pixel", {1, 1}, QSize(635, 635)},
        {"nearly the longest side", {16000, 430}, QSize(16373, 440)},
        {"a pixel too long", {16384, 430}, std::nullopt},
        {"too long a side: the default region with bands", {16384, 1}, std::nullopt},
        {"no pixels", {0, 10}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportRegion(c.image), c.picture) << c.name;
}

// The red of the disc, and the tint of the field lines, which are thinner than a pixel in a
// smaller image.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) < 110; }
bool IsReddish(QRgb pixel) { return qRed(pixel) > qGreen(pixel) + 30 && qRed(pixel) > qBlue(pixel) + 30; }

// A PNG of any aspect shows the default region scaled by the factor that fits it, and more of
// the field around it: the lines of a single charge, which run straight out in every direction,
// cross every edge of the image.
TEST(CommandLineExport, APngOfAnotherAspectIsFilledToItsEdgesWithTheField)
{
    QTemporaryDir folder;
    TSceneData data;
    data.Poles = {{2, 1, 0, 1}};
    data.Vectors = false;
    data.FieldLines = true;
    QString error;
    const QString scene = folder.filePath(QStringLiteral("ladung.kelmora"));
    ASSERT_TRUE(SaveSceneFile(scene, data, error)) << error.toStdString();
    for (const QSize size : {QSize(1600, 1200), QSize(1600, 400), QSize(400, 1600), QSize(1000, 1000), QSize(635, 440)}) {
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        SCOPED_TRACE(name);
        const QString picture = folder.filePath(QStringLiteral("bild.png"));
        ASSERT_TRUE(ExportScenePicture(scene, picture, size, error)) << error.toStdString();
        const QImage image(picture);
        ASSERT_EQ(image.size(), size);
        const auto redIn = [&image](QRect line) {
            int red = 0;
            for (int y = line.top(); y <= line.bottom(); ++y)
                for (int x = line.left(); x <= line.right(); ++x)
                    red += IsReddish(image.pixel(x, y)) ? 1 : 0;
            return red;
        };
        const int w = size.width();
        const int h = size.height();
        EXPECT_GT(redIn({0, 0, w, 1}), 0) << "the top row";
        EXPECT_GT(redIn({0, h - 1, w, 1}), 0) << "the bottom row";
        EXPECT_GT(redIn({0, 0, 1, h}), 0) << "the left column";
        EXPECT_GT(redIn({w - 1, 0, 1, h}), 0) << "the right column";

        // The disc where the factor that fits the default region puts it, about the centre.
        const double factor = std::min(w / 635.0, h / 440.0);
        const QPointF expected = QPointF(w, h) / 2 + QPointF(2 * 35, -35) * factor;
        const int reach = int(std::ceil(4 * factor));
        QPointF sum;
        int n = 0;
        for (int y = int(expected.y()) - reach; y <= int(expected.y()) + reach; ++y)
            for (int x = int(expected.x()) - reach; x <= int(expected.x()) + reach; ++x)
                if (image.valid(x, y) && IsRed(image.pixel(x, y)))
                    sum += QPointF(x + 0.5, y + 0.5), ++n;
        ASSERT_GT(n, 0);
        EXPECT_NEAR(sum.x() / n, expected.x(), 1.5 * factor);
        EXPECT_NEAR(sum.y() / n, expected.y(), 1.5 * factor);
        EXPECT_GT(n, (2 * reach + 1) * (2 * reach + 1) / 2) << "the disc fills the middle of the window";
    }
}

class CommandLineWindowTest : public EditingTest {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// The command line's picture is the one the main window shows at its default size: for an
// empty scene as at the start, and for a file as after opening it; the SVG is the one that
// Ctrl+E writes.
TEST_F(CommandLineWindowTest, TheExportIsThePictureTheWindowShowsForTheSameFile)
{
    ASSERT_EQ(Area()->size(), QSize(DefaultPictureWidth, DefaultPictureHeight));
    const TProgramRun empty = RunProgram({"--export", "leer.png"}, folder.path());
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    // QImage does not treat pictures of different pixel formats as equal, hence the conversion of
    // the loaded PNG. This comparison has to come before OpenFile, while the window still shows
    // the empty scene.
    EXPECT_EQ(QImage(Path(QStringLiteral("leer.png"))).convertToFormat(QImage::Format_RGB32), OnScreen());

    QString error;
    const QString scene = Path(QStringLiteral("szene.kelmora"));
    ASSERT_TRUE(SaveSceneFile(scene, ExampleScene(), error));
    for (const char* name : {"szene.png", "szene.svg"}) {
        const TProgramRun run = RunProgram({"--export", name, "szene.kelmora"}, folder.path());
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
    }
    Form1->SceneFiles->OpenFile(scene, Form1);
    ASSERT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    const QImage shown = OnScreen();
    EXPECT_EQ(shown, Picture());
    EXPECT_EQ(QImage(Path(QStringLiteral("szene.png"))).convertToFormat(QImage::Format_RGB32), shown);

    SetFileDialogHook([this](TFileDialogKind, const QString&) { return Path(QStringLiteral("fenster.svg")); });
    Form1->activateWindow();
    // A shortcut reaches the active window, so Ctrl+E is sent once the activation has come
    // through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Key(Form1, Qt::Key_E, Qt::ControlModifier);
    // The hook holds this, so it is taken out before the fixture goes.
    SetFileDialogHook({});
    const QByteArray fromWindow = Contents(Path(QStringLiteral("fenster.svg")));
    // Without this, two files that were never written would pass the comparison below as equal.
    ASSERT_FALSE(fromWindow.isEmpty());
    EXPECT_EQ(Contents(Path(QStringLiteral("szene.svg"))), fromWindow);
}

} // namespace
