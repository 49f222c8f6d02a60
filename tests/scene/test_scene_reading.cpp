/*
 * Checks from three sides how scenes are read: which texts give which scene, which are refused
 * with which German message, and what is said when the path itself is the trouble. Good texts go
 * straight to ReadSceneBytes; bad ones are written into a SceneFolder and read by ReadSceneFile,
 * so that the message carries the file name as well. The table-driven tests begin each read with
 * SentinelScene(): after a success it must have become the expected scene, after a refusal it must
 * be unchanged. The permission test reads in a forked child and gets the message back through a
 * pipe. No state passes from one test to the next.
 */
#include "scene/SceneFile.h"

#include "scene_file_fixture.h"

#include "platform/files/FileNames.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Limits = std::numeric_limits<Extended>;

// Everything except Poles keeps its default, so a case that expects only poles also expects
// default settings and layers.
TSceneData WithPoles(std::vector<TScenePole> poles)
{
    TSceneData data;
    data.Poles = std::move(poles);
    return data;
}

// Each text goes to ReadSceneBytes without a file, and the whole scene is compared: a key left out
// must give the value of a new TSceneData, and an unknown key must leave no trace.
TEST(SceneReading, TakesDefaultsForMissingKeysAndSkipsUnknownOnes)
{
    struct Case {
        const char* name;
        std::string text;
        TSceneData expected;
    };
    TSceneData layersOff;
    layersOff.Vectors = false;
    TSceneData settings;
    settings.Lines = 3;
    // 2^31 - 1 is the upper end of the range that the reader names when it refuses a scale, so the
    // limit itself must still be accepted.
    settings.Scale = 2147483647;
    // The rounding cases need an Extended with a 64-bit significand. 2^65 - 1 lies halfway between
    // 2^65 - 2 and 2^65 and goes to the even neighbour, 2^65. The smallest denormal is about
    // 3.65e-4951 and half of it about 1.82e-4951, so 1.8e-4951 becomes 0, 1.9e-4951 becomes the
    // denormal, and -4e-4951 is nearest to the negative denormal.
    const Case cases[] = {
        {"only the version: a new scene", R"({"kelmora": 1})", TSceneData{}},
        {"the version last", R"({"lines": 3, "scale": 2147483647, "kelmora": 1})", settings},
        {"a pole's missing fields are 0", R"({"kelmora": 1, "poles": [{"x": 2}, {}]})",
         WithPoles({{2, 0, 0, 0}, {0, 0, 0, 0}})},
        {"unknown keys at every level, of every kind",
         R"({"kelmora": 1, "later": {"a": [1, {"b": null}, "ü\u00e4\ud83d\ude00"], "c": -1.5e3},
                "poles": [{"x": 1, "mass": [true, false], "y": 2, "z": 3, "charge": 4}],
                "layers": {"grid": true, "vectors": false}, "note": "\"\\\/\b\f\n\r\t"})",
         [] {
             // Inside a pole "mass" is an unknown key, although a test charge has one. Its list
             // must be skipped whole for the y, z and charge behind it to arrive as 2, 3 and 4.
             TSceneData d = WithPoles({{1, 2, 3, 4}});
             d.Vectors = false;
             return d;
         }()},
        {"a layer left out keeps its default", R"({"kelmora": 1, "layers": {}})", TSceneData{}},
        {"the potential map", R"({"kelmora": 1, "layers": {"potentialMap": true, "fieldStrengthMap": false}})",
         [] {
             TSceneData d;
             // The other map is given as false in this text; only two maps that are both true are
             // refused.
             d.PotentialMap = true;
             return d;
         }()},
        {"the field strength map", R"({"kelmora": 1, "layers": {"fieldStrengthMap": true}})",
         [] {
             TSceneData d;
             d.FieldStrengthMap = true;
             return d;
         }()},
        {"two poles at one place load as they are",
         R"({"kelmora": 1, "poles": [{"x": 1, "y": 1, "z": 0, "charge": 1}, {"x": 1, "y": 1, "z": 0, "charge": 1}]})",
         WithPoles({{1, 1, 0, 1}, {1, 1, 0, 1}})},
        {"negative zero also as an integer", R"({"kelmora": 1, "poles": [{"x": -0, "y": -0.0, "z": -0e7, "charge": 0}]})",
         WithPoles({{-0.0L, -0.0L, -0.0L, 0.0L}})},
        {"more digits than the type has round to the nearest",
         R"({"kelmora": 1, "poles": [{"x": 0.1000000000000000000000000000000001, "y": 18446744073709551615,
                "z": 36893488147419103231, "charge": 1E2}]})",
         // 2^64 - 1 has 64 bits, 2^65 - 1 rounds up to 2^65.
         WithPoles({{0.1L, 0xFFFFFFFFFFFFFFFFp0L, 0x1p65L, 100}})},
        {"below the smallest denormal: zero or the denormal",
         R"({"kelmora": 1, "poles": [{"x": 1e-5000, "y": -4e-4951, "z": 1.8e-4951, "charge": 1.9e-4951}]})",
         WithPoles({{0, -Limits::denorm_min(), 0, Limits::denorm_min()}})},
        {"test charges as the format's example, their missing fields from a new one",
         R"({"kelmora": 1, "testCharges": [{"x": 2, "y": 0, "vx": 0, "vy": 1.5, "charge": 1e-9, "mass": 1e-3, "t": 0},
                {"y": -1, "spin": 1}]})",
         [] {
             TSceneData d;
             // The second charge gives only y and an unknown key. Its charge and mass become 1e-9
             // and 1e-3, not 0 as a pole's missing fields do: a mass of 0 would be refused if the
             // file gave it.
             d.TestCharges = {{2, 0, 0, 1.5L, 1e-9L, 1e-3L, 0}, {0, -1, 0, 0, 1e-9L, 1e-3L, 0}};
             return d;
         }()},
        {"a byte order mark and CR LF", "\xEF\xBB\xBF{\r\n\"kelmora\": 1,\r\n\"layers\": {\"vectors\": false}\r\n}\r\n",
         layersOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene does not start out as a new one: where the sentinel differs from the default,
        // a field that the reader failed to reset would show in the comparison.
        TSceneData data = SentinelScene();
        QString reason;
        // A failed read ends the whole test here, so the cases after it do not run; a wrong scene
        // in the next check lets the loop go on.
        ASSERT_TRUE(ReadSceneBytes(Bytes(c.text), data, reason)) << reason.toStdString();
        EXPECT_TRUE(SameScene(data, c.expected));
    }
}

// Puts the keys behind a valid version. The text before them has 15 characters, so the first key
// starts in column 16 and its value follows after the quotes, the colon and a blank: for "lines":
// 2.5 that is 16 + 9 = column 25, as the expected message says.
std::string Scene(const std::string& keys)
{
    return R"({"kelmora": 1, )" + keys + "}";
}

// Every kind of bad file is refused with the file's name, what is wrong and where, and the
// scene given to the reader stays as it was.
TEST(SceneReading, RefusesBadFilesAndSaysWhereAndWhy)
{
    struct Case {
        const char* name;
        // A std::string can hold zero bytes. The UTF-16 case has two of them and therefore gives
        // its length, 6; without it the text would end at the first one.
        std::string text;
        // Only the part after the file name. A version that is too new is told before other
        // faults: with "poles": 5 in front of version 2, the message is about the version. A key
        // given twice is told at its second place, and two maps that are both on at the start of
        // the layers object, since neither key is wrong by itself.
        const char* reason;
    };
    // The scene's own object counts as a level of nesting. In the case that is too deep the first
    // bracket is in column 25 and opens level 2, so the bracket in column 88 is the 64th and would
    // open level 65, one more than allowed.
    const Case cases[] = {
        {"empty", "", "Die Datei ist leer."},
        {"only blanks", " \n\t ", "Die Datei ist leer."},
        {"not JSON", "\x89PNG\r\n\x1a\n", "Zeile 1, Spalte 1: JSON-Objekt erwartet."},
        {"a list on top", "[1, 2]", "Zeile 1, Spalte 1: JSON-Objekt erwartet."},
        {"no version", R"({"poles": []})",
         "Der Schlüssel „kelmora“ fehlt; die Datei ist wohl keine Kelmora-Szene."},
        {"a later version, whatever follows", R"({"poles": 5, "kelmora": 2})",
         "Zeile 1, Spalte 25: kelmora: Version 2 wird nicht unterstützt (höchstens 1)."},
        {"version 0", R"({"kelmora": 0})", "Zeile 1, Spalte 13: kelmora: Ungültige Version 0."},
        {"a huge version", R"({"kelmora": 123456789012345678901234567890})",
         "Zeile 1, Spalte 13: kelmora: Version 123456789012345678901234… wird nicht unterstützt (höchstens 1)."},
        {"version as text", R"({"kelmora": "1"})", "Zeile 1, Spalte 13: kelmora: Ganze Zahl erwartet."},
        {"cut off", "{\n  \"kelmora\": 1,\n  \"poles\": [\n    {\"x\": 1, \"y\"",
         "Zeile 4, Spalte 17: Unerwartetes Dateiende."},
        {"cut off in a string", R"({"kelmora": 1, "po)", "Zeile 1, Spalte 19: Unerwartetes Dateiende."},
        {"trailing comma", R"({"kelmora": 1, "lines": 3,})",
         "Zeile 1, Spalte 27: Schlüssel in Anführungszeichen erwartet."},
        {"trailing comma in a list", Scene(R"("poles": [{"x": 1},])"), "Zeile 1, Spalte 35: Wert erwartet."},
        {"missing comma", R"({"kelmora": 1 "lines": 3})", "Zeile 1, Spalte 15: „,“ oder „}“ erwartet."},
        {"missing colon", R"({"kelmora" 1})", "Zeile 1, Spalte 12: „:“ erwartet."},
        {"text after the scene", R"({"kelmora": 1} {})", "Zeile 1, Spalte 16: Nach dem Ende der Szene folgt noch Text."},
        {"a fraction in an integer setting", Scene(R"("lines": 2.5)"), "Zeile 1, Spalte 25: lines: Ganze Zahl erwartet."},
        {"an integer setting as text", Scene(R"("lines": "30")"), "Zeile 1, Spalte 25: lines: Ganze Zahl erwartet."},
        {"an exponent in an integer setting", Scene(R"("scale": 1e2)"), "Zeile 1, Spalte 25: scale: Ganze Zahl erwartet."},
        {"too many lines", Scene(R"("lines": 10001)"),
         "Zeile 1, Spalte 25: lines: Der Wert 10001 liegt nicht zwischen 0 und 10000."},
        {"negative lines", Scene(R"("lines": -1)"),
         "Zeile 1, Spalte 25: lines: Der Wert -1 liegt nicht zwischen 0 und 10000."},
        {"no capacity", Scene(R"("arraySize": 0)"),
         "Zeile 1, Spalte 29: arraySize: Der Wert 0 liegt nicht zwischen 1 und 5000."},
        {"capacity above the dialog's", Scene(R"("arraySize": 5001)"),
         "Zeile 1, Spalte 29: arraySize: Der Wert 5001 liegt nicht zwischen 1 und 5000."},
        {"scale 0", Scene(R"("scale": 0)"),
         "Zeile 1, Spalte 25: scale: Der Wert 0 liegt nicht zwischen 1 und 2147483647."},
        {"scale beyond 32 bits", Scene(R"("scale": 99999999999999999999999)"),
         "Zeile 1, Spalte 25: scale: Der Wert 99999999999999999999999 liegt nicht zwischen 1 und 2147483647."},
        {"step as text", Scene(R"("step": "0.05")"), "Zeile 1, Spalte 24: step: Zahl erwartet."},
        {"step zero", Scene(R"("step": 0)"), "Zeile 1, Spalte 24: step: Die Schrittweite muss größer als 0 sein."},
        {"step below zero", Scene(R"("step": -0.05)"),
         "Zeile 1, Spalte 24: step: Die Schrittweite muss größer als 0 sein."},
        {"a number too large to be finite", Scene(R"("poles": [{"x": 1}, {"x": 1e5000}])"),
         "Zeile 1, Spalte 42: poles[1].x: Die Zahl 1e5000 ist zu groß."},
        {"a step too large to be finite", Scene(R"("step": -1.2e4933)"),
         "Zeile 1, Spalte 24: step: Die Zahl -1.2e4933 ist zu groß."},
        {"null as a charge", Scene(R"("poles": [{"charge": null}])"),
         "Zeile 1, Spalte 37: poles[0].charge: Zahl erwartet."},
        {"NaN", Scene(R"("poles": [{"x": NaN}])"), "Zeile 1, Spalte 32: Wert erwartet."},
        {"a hexadecimal number", Scene(R"("lines": 0x10)"), "Zeile 1, Spalte 26: „,“ oder „}“ erwartet."},
        {"a leading plus", Scene(R"("step": +1)"), "Zeile 1, Spalte 24: Wert erwartet."},
        {"a point without digits", Scene(R"("step": 1.)"), "Zeile 1, Spalte 26: Ziffer erwartet."},
        {"poles not a list", Scene(R"("poles": {"x": 1})"), "Zeile 1, Spalte 25: poles: Liste erwartet."},
        {"a pole not an object", Scene(R"("poles": [{}, [1, 2, 0, 1]])"),
         "Zeile 1, Spalte 30: poles[1]: Objekt erwartet."},
        {"layers not an object", Scene(R"("layers": true)"), "Zeile 1, Spalte 26: layers: Objekt erwartet."},
        {"a layer as a number", Scene(R"("layers": {"vectors": 1})"),
         "Zeile 1, Spalte 38: layers.vectors: true oder false erwartet."},
        {"both colour maps", Scene(R"("layers": {"fieldStrengthMap": true, "potentialMap": true})"),
         "Zeile 1, Spalte 26: layers: „potentialMap“ und „fieldStrengthMap“ sind beide an; höchstens eine der "
         "beiden Karten kann gezeigt werden."},
        {"a map as text", Scene(R"("layers": {"potentialMap": "on"})"),
         "Zeile 1, Spalte 43: layers.potentialMap: true oder false erwartet."},
        {"an option as text", Scene(R"("linesByCharge": "yes")"),
         "Zeile 1, Spalte 33: linesByCharge: true oder false erwartet."},
        {"a key twice", Scene(R"("lines": 3, "lines": 4)"),
         "Zeile 1, Spalte 28: Der Schlüssel „lines“ kommt doppelt vor."},
        {"a pole's key twice", Scene(R"("poles": [{"x": 1, "x": 2}])"),
         "Zeile 1, Spalte 35: poles[0]: Der Schlüssel „x“ kommt doppelt vor."},
        {"the column counts characters", "{\"kelmora\": 1,\n \"äöü\": 1, \"lines\": x}",
         "Zeile 2, Spalte 21: Wert erwartet."},
        {"a control character in a string", Scene("\"a\tb\": 1"), "Zeile 1, Spalte 18: Steuerzeichen in einer Zeichenkette."},
        {"a bad escape", Scene(R"("a\x": 1)"), "Zeile 1, Spalte 18: Ungültige Escape-Sequenz."},
        {"a lone surrogate", Scene(R"("a\ud800": 1)"), "Zeile 1, Spalte 18: Ungültige Escape-Sequenz."},
        {"bad UTF-8", Scene("\"a\xC3\x28\": 1"), "Zeile 1, Spalte 18: Ungültiges UTF-8."},
        {"an overlong UTF-8 form", Scene("\"a\xC0\xAF\": 1"), "Zeile 1, Spalte 18: Ungültiges UTF-8."},
        {"UTF-16", std::string("\xFF\xFE{\0\"\0", 6), "Zeile 1, Spalte 1: JSON-Objekt erwartet."},
        {"nested too deep", Scene(R"("later": )" + std::string(70, '[') + std::string(70, ']')),
         "Zeile 1, Spalte 88: Zu tief verschachtelt (höchstens 64 Ebenen)."},
        {"test charges not a list", Scene(R"("testCharges": 1)"), "Zeile 1, Spalte 31: testCharges: Liste erwartet."},
        {"a test charge not an object", Scene(R"("testCharges": [[2, 0]])"),
         "Zeile 1, Spalte 32: testCharges[0]: Objekt erwartet."},
        {"a test charge's velocity as text", Scene(R"("testCharges": [{"vx": "1"}])"),
         "Zeile 1, Spalte 39: testCharges[0].vx: Zahl erwartet."},
        {"a test charge without mass", Scene(R"("testCharges": [{}, {"mass": 0}])"),
         "Zeile 1, Spalte 45: testCharges[1].mass: Die Masse muss größer als 0 sein."},
        {"a negative mass", Scene(R"("testCharges": [{"mass": -1e-3}])"),
         "Zeile 1, Spalte 41: testCharges[0].mass: Die Masse muss größer als 0 sein."},
        {"a time before the start", Scene(R"("testCharges": [{"t": -0.5}])"),
         "Zeile 1, Spalte 38: testCharges[0].t: Die Zeit darf nicht negativ sein."},
        {"a test charge's key twice", Scene(R"("testCharges": [{"t": 0, "t": 1}])"),
         "Zeile 1, Spalte 41: testCharges[0]: Der Schlüssel „t“ kommt doppelt vor."},
        {"more than 1000 test charges", [] {
             std::string charges;
             for (int i = 0; i < 1001; ++i)
                 charges += i == 0 ? "{}" : ",\n{}";
             return Scene(R"("testCharges": [)" + charges + "]");
         }(),
         "Zeile 1001, Spalte 1: testCharges: Mehr als 1000 Probeladungen."},
        {"more than 10000 poles", [] {
             std::string poles;
             for (int i = 0; i < 10001; ++i)
                 poles += i == 0 ? "{}" : ",\n{}";
             return Scene(R"("poles": [)" + poles + "]");
         }(),
         "Zeile 10001, Spalte 1: poles: Mehr als 10000 Pole."},
    };
    const SceneFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same file name, so the expected message can have one fixed beginning.
        const QString path = folder.Write(QStringLiteral("bad.kelmora"), Bytes(c.text));
        TSceneData data = SentinelScene();
        QString error;
        EXPECT_FALSE(ReadSceneFile(path, data, error));
        EXPECT_EQ(error.toStdString(), std::string("Die Datei „bad.kelmora“ kann nicht geöffnet werden: ") + c.reason);
        // Some texts fail late: in the one refused at poles[1].x, poles[0] has already been read
        // without fault. Nothing of such a half-read scene may reach the caller.
        EXPECT_TRUE(SameScene(data, SentinelScene()));
    }
}

TEST(SceneReading, RefusesWhatIsNoReadableFile)
{
    const SceneFolder folder;
    const QByteArray scene = Bytes(Scene(R"("lines": 3)"));
    // The limit is 10485760 bytes, which the message calls 10 MB. The first file is one byte
    // longer, and the one written at the end has exactly this size.
    const qsizetype limit = 10 * 1024 * 1024;
    // Blanks up to one byte past the limit: the scene itself would read.
    const QString big = folder.Write(QStringLiteral("big.kelmora"), scene + QByteArray(limit + 1 - scene.size(), ' '));
    // The folder's name ends like a scene's, so only what it is can tell it from a file.
    const QString subfolder = folder.Path(QStringLiteral("scenes.kelmora"));
    ASSERT_TRUE(QDir().mkdir(subfolder));

    // The last path is a Qt resource, not a file on the disk; a missing one must give the same
    // message as a missing file.
    const struct {
        QString path;
        const char* error;
    } cases[] = {
        {big, "Die Datei „big.kelmora“ kann nicht geöffnet werden: Die Datei ist größer als 10 MB."},
        {folder.Path(QStringLiteral("missing.kelmora")),
         "Die Datei „missing.kelmora“ kann nicht geöffnet werden: Die Datei existiert nicht."},
        {subfolder, "Die Datei „scenes.kelmora“ kann nicht geöffnet werden: Das ist ein Ordner."},
        {QStringLiteral(":/scenes/missing.kelmora"),
         "Die Datei „missing.kelmora“ kann nicht geöffnet werden: Die Datei existiert nicht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TSceneData data = SentinelScene();
        QString error;
        EXPECT_FALSE(ReadSceneFile(c.path, data, error));
        EXPECT_EQ(error.toStdString(), c.error);
        EXPECT_TRUE(SameScene(data, SentinelScene()));
    }

    // The limit itself is allowed.
    folder.Write(QStringLiteral("big.kelmora"), scene + QByteArray(limit - scene.size(), ' '));
    TSceneData data;
    QString error;
    // The second Write used the same name, so big now stands for the shorter file. That its lines
    // are read as 3 shows that the blanks after the scene do no harm.
    EXPECT_TRUE(ReadSceneFile(big, data, error)) << error.toStdString();
    EXPECT_EQ(data.Lines, 3);
}

// What is no regular file is refused at once, before anything could block: a FIFO without a
// writer, a device, a socket. Every other failure says what the system found, in German, and
// names the path as given.
TEST(SceneReading, RefusesWhatIsNoRegularFileAtOnceAndSaysWhy)
{
    const SceneFolder folder;
    const QString fifo = folder.Path(QStringLiteral("fifo.kelmora"));
    // Opening a FIFO for reading normally waits until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = folder.Path(QStringLiteral("socket.kelmora"));
    // bind() is what creates the socket's file. Nothing ever connects, so there is no listen(),
    // and the descriptor stays open until the cases are through.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was set to zero and at most size - 1 bytes are copied, so the path always ends
    // in a zero byte. A path longer than that would be cut, and the socket would then lie
    // elsewhere than socketPath says.
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString loop = folder.Path(QStringLiteral("schleife.kelmora"));
    // The link may be made before its target exists. The second link then points back to the
    // first, so following either of them never reaches a file.
    ASSERT_TRUE(QFile::link(loop + QStringLiteral(".2"), loop));
    ASSERT_TRUE(QFile::link(loop, loop + QStringLiteral(".2")));
    const QString plain = folder.Write(QStringLiteral("text"), "{}");
    // This one goes beyond the limit for a whole path, longName by one character beyond the limit
    // for a single name. Both must give the same message.
    const QString tooLong = folder.Path(QString(PATH_MAX, QLatin1Char('a')));
    const QString longName = folder.Path(QString(NAME_MAX + 1, QLatin1Char('b')));

    // The expected texts are compared as endings: for the two long names and for the temporary
    // folder, the part with the name is left out.
    const struct {
        QString path;
        const char* error;
    } cases[] = {
        {fifo, "Die Datei „fifo.kelmora“ kann nicht geöffnet werden: Das ist keine gewöhnliche Datei."},
        {QStringLiteral("/dev/null"), "Die Datei „null“ kann nicht geöffnet werden: Das ist keine gewöhnliche Datei."},
        {socketPath, "Die Datei „socket.kelmora“ kann nicht geöffnet werden: Das ist keine gewöhnliche Datei."},
        {loop, "Die Datei „schleife.kelmora“ kann nicht geöffnet werden: Der Pfad enthält zu viele symbolische "
               "Verknüpfungen, wohl eine Schleife."},
        {plain + QStringLiteral("/szene.kelmora"),
         "Die Datei „szene.kelmora“ kann nicht geöffnet werden: Ein Teil des Pfades ist kein Ordner."},
        {tooLong, "kann nicht geöffnet werden: Der Name ist zu lang."},
        {longName, "kann nicht geöffnet werden: Der Name ist zu lang."},
        {QStringLiteral("/"), "Die Datei „/“ kann nicht geöffnet werden: Das ist ein Ordner."},
        {folder.Path(QString()) + QStringLiteral("/"), "kann nicht geöffnet werden: Das ist ein Ordner."},
    };
    for (const auto& c : cases) {
        // The path that is too long has more than PATH_MAX characters and would flood the output
        // of a failure.
        SCOPED_TRACE(c.path.left(80).toStdString());
        TSceneData data = SentinelScene();
        QString error;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(ReadSceneFile(c.path, data, error));
        // A reader that blocked for good would hang the test before this line; the limit of a
        // second catches one that gives up only after waiting.
        EXPECT_LT(clock.elapsed(), 1000) << "refused at once";
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.error))) << error.toStdString();
        // A path that ends in a slash has an empty part behind it. Taken as the name, that part
        // would give empty quotation marks for "/" and for the folder with a slash.
        EXPECT_FALSE(error.contains(QStringLiteral("„“"))) << "names the path as given";
        EXPECT_TRUE(SameScene(data, SentinelScene()));
    }
    close(listening);
}

// A folder on the way that the user may not enter is told as such, not as a missing file.
// Root may enter every folder, so the reader runs as another user in a child.
TEST(SceneReading, AFolderWithoutPermissionIsToldAsSuch)
{
    const SceneFolder folder;
    const QString locked = folder.Path(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QString error;
    ASSERT_TRUE(SaveSceneFile(locked + QStringLiteral("/szene.kelmora"), SentinelScene(), error));
    // Only after the scene is saved is the folder closed to everyone but its owner.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0700), 0);
    // The other user must be able to pass the outer folder, so that it is the locked one that
    // stops the reader.
    chmod(QFile::encodeName(folder.Path(QString())).constData(), 0755);
    int pipeEnds[2];
    // After fork() the child has its own copy of the memory, so the message can come back only
    // through the pipe.
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit() on every path. It must not return into the test: the destructors
    // and gtest's report would then run a second time, in the child.
    if (child == 0) {
        close(pipeEnds[0]);
        // Only root can take on another user's identity. Exit code 2 means that this failed, 3
        // that the message could not be written; the parent accepts neither.
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(2);
        TSceneData data;
        QString message;
        ReadSceneFile(locked + QStringLiteral("/szene.kelmora"), data, message);
        const QByteArray bytes = message.toUtf8();
        if (write(pipeEnds[1], bytes.constData(), static_cast<size_t>(bytes.size())) < 0)
            _exit(3);
        _exit(0);
    }
    // The parent has to close its own writing end first. While it is open, read() never reports
    // the end of the data and the loop below would wait forever.
    close(pipeEnds[1]);
    QByteArray told;
    char buffer[512];
    // The pieces are joined as bytes and decoded only at the end, since a piece could stop in the
    // middle of a character such as „, which takes three bytes.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    // The wait comes after the pipe is read to its end, so the child cannot be stuck in a write
    // that nobody takes up.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become another user";
    EXPECT_EQ(QString::fromUtf8(told), QStringLiteral("Die Datei „szene.kelmora“ kann nicht geöffnet werden: Keine "
                                                      "Berechtigung für die Datei oder einen Ordner auf dem Weg dorthin."));
}

// A name whose bytes are no UTF-8 opens and saves, decoded without loss.
TEST(SceneReading, ANameThatIsNoUtf8OpensAndSaves)
{
    const SceneFolder folder;
    // Neither \xe9 before a hyphen nor \xff can occur in UTF-8. The characters behind the two
    // escapes are no hexadecimal digits, otherwise they would be taken as part of the escape.
    const QByteArray raw = QFile::encodeName(folder.Path(QString())) + "/caf\xe9-\xff.kelmora";
    const QString name = DecodeFileName(raw);
    EXPECT_EQ(EncodeFileName(name), raw);
    QString error;
    ASSERT_TRUE(SaveSceneFile(name, SentinelScene(), error)) << error.toStdString();
    // Asks the system with the raw bytes, past the encoding functions. Saving and reading through
    // the same wrong name would otherwise agree with each other and go unnoticed.
    EXPECT_EQ(access(raw.constData(), F_OK), 0) << "the file has exactly those bytes as its name";
    TSceneData data;
    ASSERT_TRUE(ReadSceneFile(name, data, error)) << error.toStdString();
    EXPECT_TRUE(SameScene(data, SentinelScene()));
    // Valid UTF-8 stays as it is, both ways.
    const QString umlaut = QStringLiteral("/tmp/Ä😀.kelmora");
    // The name has a character of two bytes and one of four, which is a surrogate pair in a
    // QString; the handling of invalid bytes must leave both alone.
    EXPECT_EQ(DecodeFileName(umlaut.toUtf8()), umlaut);
    EXPECT_EQ(EncodeFileName(umlaut), umlaut.toUtf8());
}

} // namespace
