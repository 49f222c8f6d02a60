/*
 * Checks that a scene written as text comes back with the same values whatever the locale, and
 * that the writer turns down scenes a file may not hold. Scenes are built by hand, passed through
 * WriteSceneBytes or SaveSceneFile, read back over a SentinelScene or a default scene, and
 * compared with SameScene. The tests on NamedLocale first switch the locale for the C library and
 * for Qt, then do all their writing and reading under it. Two of them compare the whole text with
 * a literal, which also fixes the defaults of TSceneData. The refusal test looks at the exact
 * reason and at the output bytes, which must stay as they were.
 */
#include "scene/SceneFile.h"

#include "locale_switch.h"
#include "scene_file_fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

using Limits = std::numeric_limits<Extended>;

// Scenes at the edges of what a file holds: the special values of the extended type in every
// pole field, and the settings at the ends of their ranges.
std::vector<TSceneData> EdgeScenes()
{
    TSceneData lowest;
    // Many of these values do not survive a detour through double: 1e4000L would become infinity
    // and 1e-4000L zero, while 0xFFFFFFFFFFFFFFFF needs 64 significant bits and would round to
    // 2^64. Zeros of both signs stand side by side, as the sign has to be kept too.
    lowest.Poles = {
        {0.1L, -0.0L, 0.0L, -0.1L},
        {1e-4000L, 1e4000L, -1e4000L, -1e-4000L},
        {Limits::denorm_min(), -Limits::denorm_min(), 0x1.5p-16390L, Limits::min()},
        {Limits::max(), Limits::lowest(), 1 / 3.0L, std::numbers::pi_v<Extended>},
        {0xFFFFFFFFFFFFFFFFp0L, 0x1.fffffffffffffffep-1L, std::nextafter(1.0L, 2.0L), 1e21L},
        {123456789.123456789L, -2.5L, 0.05L, 1e-5L},
    };
    // The lowest counts that the writer takes: one less in any of these three is out of range. The
    // step has no such lower end except that it must be above zero, hence the smallest positive
    // value.
    lowest.Lines = 0;
    lowest.ArraySize = 1;
    lowest.Scale = 1;
    lowest.Step = Limits::denorm_min();
    lowest.Vectors = false;
    lowest.LinesByCharge = true;
    // The order is x, y, vx, vy, charge, mass, t. Mass must stay above 0 and t must not be
    // negative, so these two take only the positive extremes, while the other fields take both
    // signs.
    lowest.TestCharges = {
        {2, 0, 0, 1.5L, 1e-9L, 1e-3L, 0},
        {-0.0L, 0.1L, -1e4000L, Limits::denorm_min(), -1e-19L, Limits::denorm_min(), Limits::max()},
        {Limits::lowest(), Limits::max(), 1 / 3.0L, std::numbers::pi_v<Extended>, 0, Limits::max(), 0x1.5p-16390L},
    };
    lowest.NullPoints = true;
    // The layout tests below set no tools, so it is this scene that puts edge values through their
    // part of the format.
    lowest.Tools.Probes = {{-0.0L, Limits::denorm_min()}, {Limits::max(), 0.1L}};
    lowest.Tools.Voltmeters = {{{1e-4000L, -1e4000L}, {1 / 3.0L, std::numbers::pi_v<Extended>}, -0.0L},
                               {{0, 0}, {2, 0}, 1e-9L}};
    lowest.Tools.Levels = {{0x1.fffffffffffffffep-1L, Limits::lowest()}};

    TSceneData highest;
    highest.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
    // The highest values still accepted. The refusal test takes 10001 lines, one more than here,
    // and expects an error.
    highest.Lines = 10000;
    highest.ArraySize = 5000;
    highest.Scale = std::numeric_limits<int32_t>::max();
    highest.Step = Limits::max();
    highest.FieldLines = true;
    highest.Equipotentials = true;

    TSceneData empty; // no poles, the smallest step above zero that the dialog reads
    empty.Step = 1e-4950L;
    // The order matters: SavesAndOpensAFile takes the front scene as the one with the edge values.
    return {lowest, highest, empty};
}

// One locale in the two forms that LocaleSwitch needs: the name for the C library, and the
// language with its territory for QLocale. Both must mean the same locale.
struct NamedLocale {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
};

// GoogleTest finds this through the namespace of NamedLocale, so it has to stay beside the type.
// Without it a parameter would be printed as raw bytes.
void PrintTo(const NamedLocale& locale, std::ostream* out)
{
    *out << locale.name;
}

// "." as the point, "," and the Arabic decimal separator U+066B (two bytes in UTF-8).
class SceneRoundTrip : public ::testing::TestWithParam<NamedLocale> {};

TEST_P(SceneRoundTrip, KeepsEveryBitOfEveryValue)
{
    const LocaleSwitch locale(GetParam().name, QLocale(GetParam().language, GetParam().territory));
    // A locale that is not installed fails the test instead of letting it go on. Otherwise the
    // scenes would be written with the wrong decimal separator in force and the test would pass
    // without having tried anything.
    ASSERT_TRUE(locale.Active()) << "no C locale " << GetParam().name << " (localedef from the package locales)";

    for (const TSceneData& data : EdgeScenes()) {
        // The pole count tells the scenes apart in a failure message: 6 for lowest, 2 for highest,
        // 0 for empty.
        SCOPED_TRACE(data.Poles.size());
        QByteArray bytes;
        QString reason;
        ASSERT_TRUE(WriteSceneBytes(data, bytes, reason)) << reason.toStdString();
        // The target is filled beforehand, so a field that the reader forgets keeps this earlier
        // value instead of a default that the expected scene may share.
        TSceneData back = SentinelScene();
        ASSERT_TRUE(ReadSceneBytes(bytes, back, reason)) << reason.toStdString() << "\n"
                                                         << bytes.toStdString();
        EXPECT_TRUE(SameScene(back, data)) << bytes.toStdString();
    }
}

TEST_P(SceneRoundTrip, SavesAndOpensAFile)
{
    const LocaleSwitch locale(GetParam().name, QLocale(GetParam().language, GetParam().territory));
    ASSERT_TRUE(locale.Active());
    const SceneFolder folder;
    const QString path = folder.Path(QStringLiteral("edges.kelmora"));
    // A copy, not a reference: the vector that EdgeScenes returns is gone at the end of this
    // statement.
    const TSceneData data = EdgeScenes().front();
    QString error;
    ASSERT_TRUE(SaveSceneFile(path, data, error)) << error.toStdString();
    TSceneData back = SentinelScene();
    ASSERT_TRUE(ReadSceneFile(path, back, error)) << error.toStdString();
    EXPECT_TRUE(SameScene(back, data));
}

// The file as a person or a script reads it: shortest numbers, "." as the point, negative
// zero with a fraction, one pole a line.
TEST_P(SceneRoundTrip, WritesTheDocumentedLayout)
{
    const LocaleSwitch locale(GetParam().name, QLocale(GetParam().language, GetParam().territory));
    ASSERT_TRUE(locale.Active());
    TSceneData data;
    // The last charge is the smallest subnormal value, about 3.6e-4951. Its neighbours are 0 and
    // about 7.3e-4951, so the single digit in 4e-4951 is enough to find it again.
    data.Poles = {{1, 1, 0, 1}, {-2, 0.1L, -0.0L, -1}, {1e4000L, 2.5e-7L, 1.5L, 0x1p-16445L}};
    data.FieldLines = true;
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(WriteSceneBytes(data, bytes, reason));
    // Everything not set above appears with its default, such as 30 lines and a scale of 35, so a
    // changed default in TSceneData breaks this text as well.
    EXPECT_EQ(bytes.toStdString(),
              "{\n"
              "  \"kelmora\": 1,\n"
              "  \"poles\": [\n"
              "    {\"x\": 1, \"y\": 1, \"z\": 0, \"charge\": 1},\n"
              "    {\"x\": -2, \"y\": 0.1, \"z\": -0.0, \"charge\": -1},\n"
              "    {\"x\": 1e+4000, \"y\": 2.5e-07, \"z\": 1.5, \"charge\": 4e-4951}\n"
              "  ],\n"
              "  \"lines\": 30,\n"
              "  \"arraySize\": 500,\n"
              "  \"scale\": 35,\n"
              "  \"step\": 0.05,\n"
              "  \"layers\": {\"vectors\": true, \"fieldLines\": true, \"equipotentials\": false},\n"
              "  \"linesByCharge\": false\n"
              "}\n");
}

// Test charges go between the poles and the settings, one a line, and only where there are any.
TEST_P(SceneRoundTrip, WritesTestChargesAfterThePoles)
{
    const LocaleSwitch locale(GetParam().name, QLocale(GetParam().language, GetParam().territory));
    ASSERT_TRUE(locale.Active());
    TSceneData data;
    data.TestCharges = {{2, 0, 0, 1.5L, 1e-9L, 1e-3L, 0}, {-1, 0.5L, 3, -0.0L, -1.6e-19L, 9.1e-31L, 0.25L}};
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(WriteSceneBytes(data, bytes, reason));
    // An empty pole list is still written as []. Numbers take the exponent form only where it is
    // shorter: 1e-9 becomes 1e-09, but 1e-3 stays 0.001, which is as long as 1e-03.
    EXPECT_EQ(bytes.toStdString(),
              "{\n"
              "  \"kelmora\": 1,\n"
              "  \"poles\": [],\n"
              "  \"testCharges\": [\n"
              "    {\"x\": 2, \"y\": 0, \"vx\": 0, \"vy\": 1.5, \"charge\": 1e-09, \"mass\": 0.001, \"t\": 0},\n"
              "    {\"x\": -1, \"y\": 0.5, \"vx\": 3, \"vy\": -0.0, \"charge\": -1.6e-19, \"mass\": 9.1e-31, \"t\": 0.25}\n"
              "  ],\n"
              "  \"lines\": 30,\n"
              "  \"arraySize\": 500,\n"
              "  \"scale\": 35,\n"
              "  \"step\": 0.05,\n"
              "  \"layers\": {\"vectors\": true, \"fieldLines\": false, \"equipotentials\": false},\n"
              "  \"linesByCharge\": false\n"
              "}\n");
}

TEST(SceneWriter, WritesAColourMapOnlyWhenItIsOnAndReadsItBack)
{
    for (const bool potential : {true, false}) {
        TSceneData data;
        // Exactly one map is on in each pass, since the writer refuses a scene with both.
        data.PotentialMap = potential;
        data.FieldStrengthMap = !potential;
        QByteArray bytes;
        QString reason;
        ASSERT_TRUE(WriteSceneBytes(data, bytes, reason));
        // The match runs to the closing brace of the layers, so a key for the map that is off
        // would make it fail.
        EXPECT_TRUE(bytes.contains(
            potential
                ? R"("layers": {"vectors": true, "fieldLines": false, "equipotentials": false, "potentialMap": true},)"
                : R"("layers": {"vectors": true, "fieldLines": false, "equipotentials": false, "fieldStrengthMap": true},)"))
            << bytes.toStdString();
        TSceneData again;
        ASSERT_TRUE(ReadSceneBytes(bytes, again, reason)) << reason.toStdString();
        EXPECT_TRUE(SameScene(again, data));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, SceneRoundTrip,
                         ::testing::Values(NamedLocale{"C", QLocale::C, QLocale::AnyTerritory},
                                           NamedLocale{"de_DE.UTF-8", QLocale::German, QLocale::Germany},
                                           NamedLocale{"ps_AF.UTF-8", QLocale::Pashto, QLocale::Afghanistan}),
                         [](const ::testing::TestParamInfo<NamedLocale>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "de_DE.UTF-8" is cut to "de_DE". "C" has no point: find gives npos
                             // and the whole name stays. Two encodings of one locale would end up
                             // with the same name, which GoogleTest does not allow.
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(SceneWriter, RefusesWhatNoFileMayHoldAndLeavesTheBytes)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below must not capture anything.
        void (*spoil)(TSceneData&);
        const char* reason;
    };
    // Each case spoils one rule of a scene that is otherwise valid, so the reason is certain. Step
    // -0.0 compares equal to 0 and is refused like 0. In "no mass" the default charge in front has
    // to pass, because the reason names index 1.
    const Case cases[] = {
        {"NaN", [](TSceneData& d) { d.Poles[1].Y = Limits::quiet_NaN(); }, "poles[1].y: Keine endliche Zahl."},
        {"infinity", [](TSceneData& d) { d.Poles[0].Charge = -Limits::infinity(); }, "poles[0].charge: Keine endliche Zahl."},
        {"infinite step", [](TSceneData& d) { d.Step = Limits::infinity(); }, "step: Keine endliche Zahl."},
        {"step zero", [](TSceneData& d) { d.Step = -0.0L; }, "step: Die Schrittweite muss größer als 0 sein."},
        {"step below zero", [](TSceneData& d) { d.Step = -0.05L; }, "step: Die Schrittweite muss größer als 0 sein."},
        {"lines", [](TSceneData& d) { d.Lines = 10001; }, "lines: Der Wert 10001 liegt nicht zwischen 0 und 10000."},
        {"capacity", [](TSceneData& d) { d.ArraySize = 0; }, "arraySize: Der Wert 0 liegt nicht zwischen 1 und 5000."},
        {"scale", [](TSceneData& d) { d.Scale = -3; }, "scale: Der Wert -3 liegt nicht zwischen 1 und 2147483647."},
        {"poles", [](TSceneData& d) { d.Poles.resize(10001); }, "poles: Mehr als 10000 Pole."},
        {"both colour maps", [](TSceneData& d) { d.PotentialMap = d.FieldStrengthMap = true; },
         "layers: „potentialMap“ und „fieldStrengthMap“ sind beide an; höchstens eine der beiden Karten kann "
         "gezeigt werden."},
        {"a test charge's NaN", [](TSceneData& d) { d.TestCharges = {{0, 0, Limits::quiet_NaN()}}; },
         "testCharges[0].vx: Keine endliche Zahl."},
        {"no mass", [](TSceneData& d) { d.TestCharges = {{}, {1, 1, 0, 0, 1e-9L, 0}}; },
         "testCharges[1].mass: Die Masse muss größer als 0 sein."},
        {"a time before the start", [](TSceneData& d) { d.TestCharges = {{1, 1, 0, 0, 1e-9L, 1, -1e-9L}}; },
         "testCharges[0].t: Die Zeit darf nicht negativ sein."},
        {"test charges", [](TSceneData& d) { d.TestCharges.resize(1001); }, "testCharges: Mehr als 1000 Probeladungen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSceneData data;
        // The cases for NaN and infinity index these two poles, so there must be at least two.
        data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
        c.spoil(data);
        // Marked contents show that a refused write neither clears nor partly fills the output.
        QByteArray bytes("untouched");
        QString reason;
        EXPECT_FALSE(WriteSceneBytes(data, bytes, reason));
        EXPECT_EQ(reason.toStdString(), c.reason);
        EXPECT_EQ(bytes, QByteArray("untouched"));
    }
}

} // namespace
