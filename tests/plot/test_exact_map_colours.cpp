// The exact colour map formed from the double lanes' bounds: the same colours and the same
// scale as the map of every exact value, where the shortcut could go wrong (values at the
// colours' steps, pixels next to a pole, a scale without a range, twice the resolution); the
// colours of intervals at the steps; percentiles of values known by intervals.

#include "plot_fixture.h"

#include "field/PoleSnapshot.h"
#include "plot/ColourMap.h"
#include "plot/ColourScales.h"
#include "plot/ExactMapColours.h"
#include "plot/IntervalPercentile.h"
#include "plot/MapColourBounds.h"
#include "plot/PotentialLevels.h"
#include "support/repeatable_numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The map of every exact value: SampleMap's sums, ChooseMapScale's scale, each colour by
// MapColourAt.
TMapColours EveryValueColoured(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                               int32_t resolution, const TMapScale* given)
{
    const TMapSamples samples = SampleMap(kind, poles, mapping, {resolution, 1}, false);
    TMapColours map;
    map.Columns = samples.Columns;
    map.Rows = samples.Rows;
    map.Scale = given != nullptr ? *given
                                 : ChooseMapScale(kind, samples.Values,
                                                  kind == TMapKind::Potential ? ChoosePotentialStep(poles, mapping) : 0);
    for (const Extended v : samples.Values)
        map.Colours.push_back(0xFF000000u | MapColourAt(kind, MapPosition(map.Scale, v)));
    return map;
}

bool SameScale(const TMapScale& a, const TMapScale& b)
{
    return a.Kind == b.Kind && a.Phi0 == b.Phi0 && a.PhiMax == b.PhiMax && a.Low == b.Low && a.High == b.High;
}

class ExactMapColoursTest : public PlotTest {
protected:
    // Every pixel of the map of each kind, at both resolutions, with its own scale and with
    // given ones, against the map of every exact value.
    static void ExpectTheColoursOfEveryExactValue(const char* scene)
    {
        const PoleSnapshot poles(*VecCalc);
        const TPixelMapping mapping = plot().Mapping();
        for (const TMapKind kind : {TMapKind::Potential, TMapKind::FieldStrength}) {
            const TMapColours expected = EveryValueColoured(kind, poles, mapping, 1, nullptr);
            TMapColours found;
            ASSERT_TRUE(ColourExactMap(kind, poles, mapping, 1, nullptr, found)) << scene;
            EXPECT_TRUE(SameScale(found.Scale, expected.Scale)) << scene << ", kind " << int(kind);
            ExpectSameColours(found, expected, scene, 1);

            const TMapColours twice = EveryValueColoured(kind, poles, mapping, 2, &expected.Scale);
            ASSERT_TRUE(ColourExactMap(kind, poles, mapping, 2, &expected.Scale, found)) << scene;
            EXPECT_TRUE(SameScale(found.Scale, expected.Scale)) << scene;
            ExpectSameColours(found, twice, scene, 2);

            // Scales without a range: every value at one position.
            const TMapScale flat = kind == TMapKind::Potential ? TMapScale{kind, 1, 0, 0, 0} : TMapScale{kind, 0, 0, 3, 3};
            ASSERT_TRUE(ColourExactMap(kind, poles, mapping, 1, &flat, found)) << scene;
            ExpectSameColours(found, EveryValueColoured(kind, poles, mapping, 1, &flat), scene, 1);
        }
    }

    static void ExpectSameColours(const TMapColours& found, const TMapColours& expected, const char* scene, int resolution)
    {
        ASSERT_EQ(found.Columns, expected.Columns) << scene;
        ASSERT_EQ(found.Rows, expected.Rows) << scene;
        ASSERT_EQ(found.Colours.size(), expected.Colours.size()) << scene;
        int wrong = 0;
        for (size_t i = 0; i < found.Colours.size(); ++i)
            if (found.Colours[i] != expected.Colours[i] && ++wrong <= 5)
                ADD_FAILURE() << scene << ", resolution " << resolution << ": sample " << i % size_t(found.Columns)
                              << ", " << i / size_t(found.Columns) << " is " << std::hex << found.Colours[i]
                              << " instead of " << expected.Colours[i];
        EXPECT_EQ(wrong, 0) << scene;
    }
};

} // namespace

TEST_F(ExactMapColoursTest, ColoursEveryPixelAsItsExactValueDoes)
{
    // 50 poles over the picture, some off the plane, some on a pixel's centre (whose pixel has
    // no finite value) or just clear of the near distance of one.
    TRepeatableNumbers numbers(97531);
    for (int i = 0; i < 50; ++i) {
        const Extended x = std::round((18 * numbers.Next() - 9) * 35) / 35;
        const Extended y = std::round((12 * numbers.Next() - 6) * 35) / 35;
        const Extended z = i % 5 == 0 ? 0.5L * numbers.Next() : 0;
        const Extended nudge = i % 7 == 0 ? 0.0101L : 0;
        VecCalc->AddPol(x + nudge, y, z, (numbers.Next() < 0.5 ? -1 : 1) * (0.2L + numbers.Next()) * 1e-6L);
    }
    ExpectTheColoursOfEveryExactValue("50 poles");
}

TEST_F(ExactMapColoursTest, ColoursPixelsOnTheStepsOfTheScaleAsTheirExactValuesDo)
{
    struct Scene {
        const char* name;
        int32_t scale; // pixels per unit
        std::vector<TPol> poles;
    };
    const Scene scenes[] = {
        // A symmetric dipole: the potential is 0 on the middle line, of both signs beside it.
        {"dipole", 35, {{1, 0, 0, 1}, {-1, 0, 0, -1}}},
        // Far zoomed in: neighbouring pixels differ in their 7th digit, so that many lie at
        // the same step of the colours.
        {"zoomed in", 100000, {{0.3L, 0.2L, 0, 1}, {-5, 1, 0, -2}, {2, -7, 1, 3}}},
        // One pole: |E| depends on the distance alone, each ring of pixels at one step.
        {"one pole", 35, {{0, 0, 0, 1}}},
    };
    for (const Scene& scene : scenes) {
        delete VecCalc;
        VecCalc = new TVecCalc;
        for (const TPol& p : scene.poles)
            VecCalc->AddPol(p.X, p.Y, p.Z, p.Charge);
        plot().Scale = scene.scale;
        plot().UpdateLayout();
        ExpectTheColoursOfEveryExactValue(scene.name);
    }
}

namespace {

// The points of the green lines that reach it, in order.
class TLevelRecorder : public TPictureSink {
public:
    std::vector<std::pair<int32_t, int32_t>> Points;

    void Rect(const TPictureRect&) override {}
    void Line(const TPictureLine& line) override
    {
        if (line.Color == clGreen)
            for (const TPicturePoint& p : line.Points)
                Points.emplace_back(p.px, p.py);
    }
    void Disc(const TPictureDisc&) override {}
    void Dot(const TPictureDot&) override {}
    void Text(const TPictureText&) override {}
};

} // namespace

TEST_F(ExactMapColoursTest, LeaveTheEquipotentialsAsTheyAreWithoutTheMap)
{
    // Within the double lanes' range, and with a pole beyond it, where the map sums every
    // pixel exactly and hands the sums on to the equipotentials.
    VecCalc->AddPol(1, 1, 0, 1);
    VecCalc->AddPol(-2, 1, 0, -1);
    for (const bool farPole : {false, true}) {
        if (farPole)
            VecCalc->AddPol(0x1p70L, 0, 0, 1);
        TMapColours unused;
        EXPECT_EQ(ColourExactMap(TMapKind::Potential, PoleSnapshot(*VecCalc), plot().Mapping(), 1, nullptr, unused), !farPole);
        std::vector<std::pair<int32_t, int32_t>> levels[2];
        for (const bool map : {false, true}) {
            plot().PlotMode = PlotEquipotentials | (map ? PlotPotentialMap : 0);
            plot().PlotDraft(); // so that the exact levels are not those remembered
            plot().Plot(false);
            TLevelRecorder recorder;
            plot().DrawPicture(recorder);
            levels[map ? 1 : 0] = recorder.Points;
        }
        EXPECT_GT(levels[0].size(), 100u);
        EXPECT_EQ(levels[1], levels[0]) << (farPole ? "with a pole beyond the lanes" : "");
    }
}

TEST(IntervalColours, GiveAnIntervalAColourOnlyWhereEveryValueInItHasThatColour)
{
    const TMapScale scales[] = {
        {TMapKind::Potential, 1e9L, 1.3e10L, 0, 0},
        {TMapKind::Potential, 0.01L, 5e3L, 0, 0},
        {TMapKind::FieldStrength, 0, 0, 7.2L, 10.6L},
        {TMapKind::FieldStrength, 0, 0, -3.5L, 0.25L},
    };
    for (const TMapScale& scale : scales) {
        const TIntervalColours colours(scale);
        const auto colourOf = [&](double v) { return MapColourAt(scale.Kind, MapPosition(scale, v)); };
        const std::vector<double> steps = scale.Kind == TMapKind::Potential ? DivergingSteps() : ViridisSteps();
        int decided = 0;
        int open = 0;
        for (size_t k = 0; k < steps.size(); ++k) {
            const auto step = static_cast<double>(MapValueAt(scale, steps[k]));
            // Where the colour changes, found on the values themselves.
            double below = step * (1 - 1e-6);
            double above = step * (1 + 1e-6);
            while (std::nextafter(below, above) < above) {
                const double middle = below + (above - below) / 2;
                if (middle <= below || middle >= above)
                    break;
                (colourOf(middle) == colourOf(below) ? below : above) = middle;
            }
            for (const double width : {0.0, 1e-15, 1e-12, 1e-9, 1e-6, 1e-3}) {
                for (const double centre : {below, above, step * (1 - 2e-8), step * (1 + 2e-8), step * (1 - 1e-5)}) {
                    for (const double sign : {1.0, -1.0}) {
                        if (sign < 0 && scale.Kind == TMapKind::FieldStrength)
                            continue;
                        const double low = sign * centre * (1 - sign * width);
                        const double high = sign * centre * (1 + sign * width);
                        TColor colour = 0;
                        if (!colours(low, high, colour)) {
                            ++open;
                            continue;
                        }
                        ++decided;
                        for (const double v : {low, high, low + (high - low) / 3, sign * below, sign * above}) {
                            if (v >= low && v <= high) {
                                EXPECT_EQ(colour, colourOf(v)) << "step " << k << " at " << v << " in [" << low << ", " << high << "]";
                            }
                        }
                    }
                }
            }
        }
        // Away from the steps the narrow intervals are decided, at them they are not.
        EXPECT_GT(decided, open / 4);
        EXPECT_GT(open, 0);
    }
}

TEST(IntervalColours, ColourAnIntervalAcrossZeroOnlyWhite)
{
    const TMapScale scale{TMapKind::Potential, 1e9L, 1.3e10L, 0, 0};
    const TIntervalColours colours(scale);
    TColor colour = 0;
    EXPECT_TRUE(colours(-1e-3, 2e-3, colour));
    EXPECT_EQ(colour, clWhite);
    EXPECT_TRUE(colours(0, 0, colour));
    EXPECT_EQ(colour, clWhite);
    EXPECT_FALSE(colours(-1e9, 1, colour)); // reaches a pale blue
    EXPECT_FALSE(colours(2, 1, colour));    // no interval
    EXPECT_FALSE(colours(std::numeric_limits<double>::quiet_NaN(), 1, colour));
    const TIntervalColours strength(TMapScale{TMapKind::FieldStrength, 0, 0, 1, 2});
    EXPECT_FALSE(strength(0, 1, colour)); // a field strength of 0 has a colour of its own
    EXPECT_FALSE(strength(-1, 1, colour));
}

TEST(IntervalColours, DecideNothingOnAScaleTooNarrowForDoubles)
{
    // A scale so narrow that its position is infinite for every value but 0: the steps taken
    // from its inverse do not hold, and nothing is decided by them.
    TColor colour = 0;
    const TMapScale narrow{TMapKind::Potential, 1, 1e-320L, 0, 0};
    const TIntervalColours steep(narrow);
    for (const double v : {5e-324, 1e-322, 1e-300, 1e-10, 1.0, 1e10})
        if (steep(v, v * (1 + 1e-12), colour)) {
            EXPECT_EQ(colour, MapColourAt(TMapKind::Potential, MapPosition(narrow, v))) << v;
        }
}

TEST(IntervalPercentiles, AreThePercentilesOfTheExactValuesThatCount)
{
    struct Case {
        const char* name;
        double width;   // of the intervals, relative to the largest value
        int repeats;    // of each value
        double decades; // the values lie in [1, 10^decades)
        bool leftOut;   // whether every 9th value does not count
    };
    const Case cases[] = {
        {"exact", 0, 1, 6, false},
        {"narrow", 1e-12, 1, 6, false},
        {"overlapping", 0.05, 1, 6, false},
        {"wide", 2, 1, 6, false},
        {"repeated values", 1e-6, 7, 6, false},
        {"in one bucket", 1e-9, 1, 0.01, false},
        {"some not counted", 1e-9, 1, 3, true},
    };
    for (const Case& c : cases) {
        TRepeatableNumbers numbers(97531);
        std::vector<Extended> values;
        std::vector<double> lows;
        std::vector<double> highs;
        const double largest = std::pow(10.0, c.decades);
        for (int i = 0; i < 3000; ++i) {
            const Extended v = std::pow(Extended(10), Extended(c.decades * numbers.Next()));
            for (int r = 0; r < c.repeats; ++r) {
                values.push_back(v);
                // Each interval holds its value somewhere, not in its middle.
                const double width = c.width * largest * numbers.Next();
                const double share = numbers.Next();
                lows.push_back(std::max(0.0, std::nextafter(static_cast<double>(v) - width * share, -INFINITY)));
                highs.push_back(std::nextafter(static_cast<double>(v) + width * (1 - share), INFINITY));
            }
        }
        const auto counts = [&](size_t i) { return !c.leftOut || i % 9 != 4; };
        int asked = 0;
        const auto interval = [&](size_t i, double& low, double& high) {
            low = lows[i];
            high = highs[i];
            return counts(i);
        };
        const std::vector<Extended> found = IntervalPercentiles(
            values.size(), interval, {0.01L, 0.5L, 0.99L},
            [&](size_t i) {
                EXPECT_TRUE(counts(i)) << c.name;
                ++asked;
                return values[i];
            },
            3);
        std::vector<Extended> counted;
        for (size_t i = 0; i < values.size(); ++i)
            if (counts(i))
                counted.push_back(values[i]);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_EQ(found[0], Percentile(counted, 0.01L)) << c.name;
        EXPECT_EQ(found[1], Percentile(counted, 0.5L)) << c.name;
        EXPECT_EQ(found[2], Percentile(counted, 0.99L)) << c.name;
        if (c.width <= 1e-9) {
            EXPECT_LT(asked, 30) << c.name; // only the values at the percentiles
        }
    }
    // Nothing that counts: no percentile.
    const auto none = [](size_t, double&, double&) { return false; };
    EXPECT_TRUE(IntervalPercentiles(
                    10, none, {0.5L}, [](size_t) { return Extended(0); }, 2)
                    .empty());
}
