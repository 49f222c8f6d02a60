/*
 * Checks how the tools of a scene (probes, voltmeters, levels) and the null-point layer pass
 * between TSceneData and the text of a scene file. Text from Scene() goes through ReadSceneBytes,
 * and ToolScene() goes through WriteSceneBytes, with one round trip joining the two. Refusals are
 * compared by their whole message, and the output argument must come back unchanged.
 */
#include "scene/SceneFile.h"

#include "scene_file_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// keys must hold at least one member, because the prefix ends in a comma. The prefix is 15
// characters long, so keys start at column 16, and the columns expected in the refusal table count
// from there.
std::string Scene(const std::string& keys)
{
    return R"({"kelmora": 1, )" + keys + "}";
}

// The tests that spoil a scene index into these lists, so they need at least two probes, one
// voltmeter and one level. 0.5 is exact in binary, while -2.5e-7 and 1e-9 are not and so put the
// digits of the written text to the test.
TSceneData ToolScene()
{
    TSceneData data;
    data.Poles = {{1, 0, 0, 1}, {-1, 0, 0, -1}};
    data.NullPoints = true;
    data.Tools.Probes = {{1, 0}, {0.5L, -2.5e-7L}};
    data.Tools.Voltmeters = {{{0, 0}, {2, 0}, 1e-9L}};
    data.Tools.Levels = {{0.5L, 0}};
    return data;
}

TEST(SceneToolsFile, WritesTheKeysAsDocumented)
{
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(WriteSceneBytes(ToolScene(), bytes, reason)) << reason.toStdString();
    // ToolScene() leaves lines, arraySize, scale, step and the other layers alone, so the values
    // here are the defaults of TSceneData; a changed default or key order fails this comparison.
    EXPECT_EQ(bytes.toStdString(),
              "{\n"
              "  \"kelmora\": 1,\n"
              "  \"poles\": [\n"
              "    {\"x\": 1, \"y\": 0, \"z\": 0, \"charge\": 1},\n"
              "    {\"x\": -1, \"y\": 0, \"z\": 0, \"charge\": -1}\n"
              "  ],\n"
              "  \"lines\": 30,\n"
              "  \"arraySize\": 500,\n"
              "  \"scale\": 35,\n"
              "  \"step\": 0.05,\n"
              "  \"layers\": {\"vectors\": true, \"fieldLines\": false, \"equipotentials\": false, \"nullPoints\": true},\n"
              "  \"linesByCharge\": false,\n"
              "  \"probes\": [\n"
              "    {\"x\": 1, \"y\": 0},\n"
              "    {\"x\": 0.5, \"y\": -2.5e-07}\n"
              "  ],\n"
              "  \"voltmeters\": [\n"
              "    {\"a\": {\"x\": 0, \"y\": 0}, \"b\": {\"x\": 2, \"y\": 0}, \"charge\": 1e-09}\n"
              "  ],\n"
              "  \"levels\": [\n"
              "    {\"x\": 0.5, \"y\": 0}\n"
              "  ]\n"
              "}\n");
    // Starts from SentinelScene() so that the comparison covers what the reader puts in place of
    // values already there.
    TSceneData back = SentinelScene();
    ASSERT_TRUE(ReadSceneBytes(bytes, back, reason)) << reason.toStdString();
    EXPECT_TRUE(SameScene(back, ToolScene()));
    QByteArray again;
    ASSERT_TRUE(WriteSceneBytes(back, again, reason));
    EXPECT_EQ(again, bytes) << "a round trip keeps the file byte for byte";
}

TEST(SceneToolsFile, ReadsTheIssuesExamplesAndOldFilesWithoutTools)
{
    TSceneData data = SentinelScene();
    QString reason;
    ASSERT_TRUE(ReadSceneBytes(Bytes(Scene(R"("probes": [{"x": 1, "y": 0}], "voltmeters": [{"a": {"x": 0, "y": 0}, "b": {"x": 2, "y": 0}, "charge": 1e-9}], "levels": [{"x": 0.5, "y": 0}], "layers": {"nullPoints": true})")),
                               data, reason))
        << reason.toStdString();
    EXPECT_TRUE(data.NullPoints);
    ASSERT_EQ(data.Tools.Probes.size(), 1u);
    EXPECT_EQ(data.Tools.Probes[0].X, 1);
    ASSERT_EQ(data.Tools.Voltmeters.size(), 1u);
    EXPECT_EQ(data.Tools.Voltmeters[0].B.X, 2);
    // Compared as long double: where that type is wider than double, a charge parsed by way of a
    // double would differ from 1e-9L.
    EXPECT_EQ(data.Tools.Voltmeters[0].Charge, 1e-9L);
    ASSERT_EQ(data.Tools.Levels.size(), 1u);
    EXPECT_EQ(data.Tools.Levels[0].X, 0.5L);

    // Left out, a part is 0 and the charge that of a new voltmeter; unknown keys are skipped.
    ASSERT_TRUE(ReadSceneBytes(Bytes(Scene(R"("voltmeters": [{"b": {"y": 3}, "colour": "red"}], "probes": [{}])")), data, reason));
    EXPECT_EQ(data.Tools.Voltmeters[0].A.X, 0);
    EXPECT_EQ(data.Tools.Voltmeters[0].B.Y, 3);
    EXPECT_EQ(data.Tools.Voltmeters[0].Charge, 1e-9L);
    EXPECT_EQ(data.Tools.Probes.size(), 1u);
    // data still held true from the first read, so a missing layer goes back to off instead of
    // keeping its old value.
    EXPECT_FALSE(data.NullPoints);

    for (const QString& path : ReadyScenePaths()) {
        TSceneData ready = SentinelScene();
        QString error;
        ASSERT_TRUE(ReadSceneFile(path, ready, error)) << error.toStdString();
        EXPECT_TRUE(ready.Tools.Empty()) << path.toStdString();
        EXPECT_FALSE(ready.NullPoints);
    }
}

// Each row has a single mistake, and its column counts from 1 to the offending token: in the first
// row "probes" fills columns 16 to 23, then come the colon and a space, and the brace stands at
// 26. For a doubled key the position is that of the second one.
TEST(SceneToolsFile, RefusesBadToolsAndSaysWhereAndWhy)
{
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    std::string manyProbes = R"("probes": [)";
    // Runs to 1000 inclusive for 1001 entries, one over the limit. The first entry is at column 27
    // and each later one 3 further on, so the refused one starts at 27 + 3 * 1000 = 3027.
    for (int i = 0; i <= 1000; ++i)
        manyProbes += i == 0 ? "{}" : ",{}";
    manyProbes += "]";
    const Case cases[] = {
        {"probes not a list", Scene(R"("probes": {"x": 1})"), "Zeile 1, Spalte 26: probes: Liste erwartet."},
        {"a probe not an object", Scene(R"("probes": [1])"), "Zeile 1, Spalte 27: probes[0]: Objekt erwartet."},
        {"a probe's coordinate as text", Scene(R"("probes": [{"x": "1"}])"), "Zeile 1, Spalte 33: probes[0].x: Zahl erwartet."},
        {"a level too far away", Scene(R"("levels": [{"y": 1e5000}])"), "Zeile 1, Spalte 33: levels[0].y: Die Zahl 1e5000 ist zu groß."},
        {"a voltmeter's end not an object", Scene(R"("voltmeters": [{"a": [0, 0]}])"),
         "Zeile 1, Spalte 37: voltmeters[0].a: Objekt erwartet."},
        {"a voltmeter's charge as null", Scene(R"("voltmeters": [{"charge": null}])"),
         "Zeile 1, Spalte 42: voltmeters[0].charge: Zahl erwartet."},
        {"a key twice", Scene(R"("voltmeters": [{"a": {}, "a": {}}])"),
         "Zeile 1, Spalte 41: voltmeters[0]: Der Schlüssel „a“ kommt doppelt vor."},
        {"the zeros' layer as a number", Scene(R"("layers": {"nullPoints": 1})"),
         "Zeile 1, Spalte 41: layers.nullPoints: true oder false erwartet."},
        {"too many probes", Scene(manyProbes), "Zeile 1, Spalte 3027: probes: Mehr als 1000 Einträge."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSceneData data = SentinelScene();
        QString reason;
        EXPECT_FALSE(ReadSceneBytes(Bytes(c.text), data, reason));
        EXPECT_EQ(reason.toStdString(), c.reason);
        // The mistake may come after parts that were already read well, so the reader must not
        // touch data before the whole text has passed.
        EXPECT_TRUE(SameScene(data, SentinelScene())) << "a refused file changes nothing";
    }
}

TEST(SceneToolsFile, WritesNoToolThatWouldNotOpenAgain)
{
    using Limits = std::numeric_limits<Extended>;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; Limits is a type
        // and needs no capture.
        void (*spoil)(TSceneData&);
        const char* reason;
    };
    const Case cases[] = {
        {"a probe at NaN", [](TSceneData& d) { d.Tools.Probes[1].Y = Limits::quiet_NaN(); }, "probes[1].y: Keine endliche Zahl."},
        {"an infinite charge", [](TSceneData& d) { d.Tools.Voltmeters[0].Charge = Limits::infinity(); },
         "voltmeters[0].charge: Keine endliche Zahl."},
        {"an end at infinity", [](TSceneData& d) { d.Tools.Voltmeters[0].B.X = -Limits::infinity(); },
         "voltmeters[0].b.x: Keine endliche Zahl."},
        {"a level at NaN", [](TSceneData& d) { d.Tools.Levels[0].X = Limits::quiet_NaN(); }, "levels[0].x: Keine endliche Zahl."},
        {"too many levels", [](TSceneData& d) { d.Tools.Levels.resize(1001); }, "levels: Mehr als 1000 Einträge."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so that one row's damage cannot cause the next row's refusal.
        TSceneData data = ToolScene();
        c.spoil(data);
        // Filled beforehand, so that clearing the bytes or leaving half a scene in them on failure
        // would show.
        QByteArray bytes("untouched");
        QString reason;
        EXPECT_FALSE(WriteSceneBytes(data, bytes, reason));
        EXPECT_EQ(reason.toStdString(), c.reason);
        EXPECT_EQ(bytes, QByteArray("untouched"));
    }
}

} // namespace
