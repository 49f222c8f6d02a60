// The colour maps beneath the picture: each pixel's colour against the scale's formula, the
// percentiles that fix the scale, the pale colour scales, the legend, the order of the layers
// and the map in the exported files.

#include "plot_fixture.h"

#include "field/FieldMagnitude.h"
#include "field/PoleSnapshot.h"
#include "platform/gui/NumberConversions.h"
#include "platform/gui/SignificantNumber.h"
#include "plot/ColourMap.h"
#include "plot/ColourScales.h"
#include "plot/MapLegend.h"
#include "plot/PictureExport.h"
#include "plot/PotentialLevels.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Both stand in the samples of the scale tests, where they must neither be picked as a percentile
// nor count towards the number of values.
constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

// The HSV saturation of a colour.
double Saturation(TColor colour)
{
    // A TColor holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, as Rgb() below
    // packs it.
    const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    // (max - min) / max: 255, 102, 102 gives 153 / 255 = 0.6. Black has a maximum of 0 and would
    // divide by zero, so it counts as unsaturated.
    return high == 0 ? 0 : double(high - low) / high;
}

// Each channel must lie in 0..255. Nothing is masked, so a larger value would spill into the
// channel above it.
TColor Rgb(int r, int g, int b) { return TColor(r << 16 | g << 8 | b); }

// The value at fraction p of the values in ascending order: index floor(p * (n - 1)).
Extended PercentileOf(std::vector<Extended> values, Extended p)
{
    // The vector came by value, so the caller's order stays as it was. NaN would break the
    // ordering std::sort relies on; the callers filter with isfinite first.
    std::sort(values.begin(), values.end());
    // The cast truncates, which is floor for these non-negative numbers: p = 0.99 with 1000 values
    // gives 989.01, index 989. The vector must not be empty, or size() - 1 wraps round.
    return values[static_cast<size_t>(p * static_cast<Extended>(values.size() - 1))];
}

// Puts three poles into the fixture's globals and recomputes, straight from VecCalc's sums, what
// the maps should show. The tests compare the drawn pixels with these values, so the helpers must
// not go through the map's own sampling.
class ColourMapTest : public PlotTest {
protected:
    void SetUp() override
    {
        // Has to come first: it creates VecCalc, which the AddPol calls below dereference.
        PlotTest::SetUp();
        // The example dipole and a charge off the plane, so that the potential's two signs and
        // a field of several decades lie in the picture.
        VecCalc->AddPol(1, 1, 0, 1);
        VecCalc->AddPol(-2, 1, 0, -1);
        VecCalc->AddPol(3, -3, 0.5L, 2);
    }

    // Takes a pixel to its place in the plane through the plot's own mapping, so it follows
    // whatever scale and size the plot has at the time of the call.
    static TPos PointAt(int32_t column, int32_t row)
    {
        TPos p;
        p.X = plot().PixelToX(column);
        p.Y = plot().PixelToY(row);
        return p;
    }
    // The read-out's sums at a pixel: the potential, and |E| with Coulomb's constant.
    static Extended PotentialAt(int32_t column, int32_t row) { return VecCalc->Potential(PointAt(column, row)); }
    // Adds components 1 and 2 of each pole's field before taking the magnitude, because fields add
    // as vectors. Only the in-plane part counts, although the third pole lies off the plane.
    static Extended StrengthAt(int32_t column, int32_t row)
    {
        const TPos p = PointAt(column, row);
        Extended ex = 0, ey = 0;
        for (int32_t i = 0; i < VecCalc->Count(); ++i) {
            ex += VecCalc->FieldComponent(*VecCalc->Pols[i], p, 1);
            ey += VecCalc->FieldComponent(*VecCalc->Pols[i], p, 2);
        }
        return CoulombFactor * FieldMagnitude(ex, ey);
    }
    // Calls value(column, row) for the whole picture row by row, 440 * 635 = 279400 values at the
    // designed size. Values that are not finite are passed on; the callers drop them.
    template <typename Value>
    static std::vector<Extended> EveryPixel(Value value)
    {
        std::vector<Extended> values;
        for (int32_t row = 0; row < plot().Height(); ++row)
            for (int32_t column = 0; column < plot().Width(); ++column)
                values.push_back(value(column, row));
        return values;
    }

    // Pixels clear of the axes, the grid dots, the labels, the discs and the legend: near and
    // far from the poles, on both signs of the potential.
    static constexpr int32_t Probes[][2] = {{30, 420}, {100, 100}, {232, 190}, {300, 170}, {366, 200}, {500, 400}, {440, 300}, {470, 330}, {150, 300}, {610, 260}, {255, 195}, {238, 176}, {237, 188}, {361, 186}, {200, 140}};
};

TEST_F(ColourMapTest, ThePotentialMapColoursEveryPixelBySignAndSymmetricLogarithmOfItsPotential)
{
    // The map is the only layer switched on, so that no line or arrow covers a probe.
    plot().PlotMode = PlotPotentialMap;
    plot().Plot(false);

    // Magnitudes, because one PhiMax serves both signs and keeps the two halves of the scale
    // symmetric.
    std::vector<Extended> magnitudes;
    for (const Extended v : EveryPixel(PotentialAt))
        if (std::isfinite(v))
            magnitudes.push_back(std::fabs(v));
    // The 99th percentile rather than the maximum: near a pole the potential grows without bound,
    // and a maximum would leave the rest of the picture almost white.
    const Extended phiMax = PercentileOf(magnitudes, 0.99L);
    const Extended phi0 = ChoosePotentialStep(PoleSnapshot(*VecCalc), plot().Mapping());
    // phi0 is a divisor in the expected colours below, so a zero must end the test here.
    ASSERT_GT(phi0, 0);
    EXPECT_EQ(plot().MapScale.Kind, TMapKind::Potential);
    // Compared exactly, without a tolerance: the map has to use the same sums, in the same
    // precision, and the same percentile index as the helpers.
    EXPECT_EQ(plot().MapScale.PhiMax, phiMax);
    EXPECT_EQ(plot().MapScale.Phi0, phi0);

    int positive = 0, negative = 0, full = 0;
    for (const auto& [column, row] : Probes) {
        const Extended phi = PotentialAt(column, row);
        // With phi0 = 1 and phiMax = 99, |φ| = 9 gives log1p(9) / log1p(99) = 0.5. Beyond phiMax
        // the quotient exceeds 1 and is capped.
        const Extended c = std::min(std::log1p(std::fabs(phi) / phi0) / std::log1p(phiMax / phi0), Extended(1));
        // White at 0, each other channel falling linearly to 40 % at |c| = 1.
        const int other = static_cast<int>(std::lround(255 - 153 * static_cast<double>(c)));
        const TColor expected = phi > 0 ? Rgb(255, other, other) : Rgb(other, other, 255);
        EXPECT_EQ(at(column, row), expected) << column << ", " << row << ": φ = " << static_cast<double>(phi);
        (phi > 0 ? positive : negative) += 1;
        full += c == 1 ? 1 : 0;
    }
    // These counts keep the loop from passing with probes that all lie on one sign or within the
    // scale's end.
    EXPECT_GE(positive, 3);
    EXPECT_GE(negative, 3);
    EXPECT_GE(full, 1); // a probe beyond the 99th percentile takes the scale's end
}

TEST_F(ColourMapTest, TheFieldStrengthMapColoursEveryPixelByTheLogarithmOfItsFieldStrength)
{
    plot().PlotMode = PlotFieldStrengthMap;
    plot().Plot(false);

    // Zero is dropped along with the values that are not finite, since its logarithm would be
    // minus infinity.
    std::vector<Extended> strengths;
    for (const Extended v : EveryPixel(StrengthAt))
        if (std::isfinite(v) && v > 0)
            strengths.push_back(v);
    // The percentile is taken of the strengths and the logarithm afterwards; the logarithm keeps
    // the order, so the same sample is chosen either way.
    const Extended low = std::log10(PercentileOf(strengths, 0.01L));
    const Extended high = std::log10(PercentileOf(strengths, 0.99L));
    EXPECT_EQ(plot().MapScale.Kind, TMapKind::FieldStrength);
    EXPECT_NEAR(static_cast<double>(plot().MapScale.Low), static_cast<double>(low), 1e-12);
    EXPECT_NEAR(static_cast<double>(plot().MapScale.High), static_cast<double>(high), 1e-12);
    EXPECT_GT(high - low, 2); // decades apart

    for (const auto& [column, row] : Probes) {
        // The position is linear in the logarithm: with low = 2 and high = 6, a strength of 10^5
        // stands at 0.75. The one per cent at either end falls outside 0..1 and is clamped below.
        const Extended t = (std::log10(StrengthAt(column, row)) - low) / (high - low);
        EXPECT_EQ(at(column, row), ViridisColour(std::clamp(static_cast<double>(t), 0.0, 1.0))) << column << ", " << row;
    }
}

TEST_F(ColourMapTest, TheDraftSamplesALatticeAndBlendsThePixelsBetween)
{
    plot().PlotMode = PlotPotentialMap;
    plot().PlotDraft();
    // Read back from the plot instead of recomputed: this test is about where the draft samples
    // and how it blends, not about its scale.
    const TMapScale scale = plot().MapScale;
    // A pixel on the lattice has the colour of its own potential; one between takes its colour
    // from those around it, so it lies between theirs.
    for (const auto& [column, row] : Probes) {
        // Rounds down to the lattice point at the top left of the probe's cell; with a step of 4,
        // column 30 would give 28.
        const int32_t c = column - column % DraftMapStep, r = row - row % DraftMapStep;
        const TColor corner = DivergingColour(MapPosition(scale, PotentialAt(c, r)));
        EXPECT_EQ(at(c, r), corner) << c << ", " << r;
        // The diagonally opposite corner of the same cell. The probes lie far enough from the
        // right and bottom edges for it to be inside the picture.
        const TColor opposite = DivergingColour(MapPosition(scale, PotentialAt(c + DraftMapStep, r + DraftMapStep)));
        const TColor between = at(c + DraftMapStep / 2, r + DraftMapStep / 2);
        // Each channel is checked by itself, since either corner may have the larger value. Only
        // two of the cell's four corners set the bounds, so 8 steps are allowed beyond them.
        for (const int shift : {16, 8, 0}) {
            const int lo = std::min((corner >> shift) & 0xFF, (opposite >> shift) & 0xFF);
            const int hi = std::max((corner >> shift) & 0xFF, (opposite >> shift) & 0xFF);
            const int channel = (between >> shift) & 0xFF;
            EXPECT_GE(channel, lo - 8) << column << ", " << row;
            EXPECT_LE(channel, hi + 8) << column << ", " << row;
        }
    }
}

TEST(ColourScales, ArePaleEnoughForTheLinesAndArrowsOverThem)
{
    // 1001 positions along each scale: i / 1000 runs over 0..1 for Viridis, i / 500 - 1 over -1..1
    // for the diverging scale. The 1e-9 absorbs rounding in the division.
    for (int i = 0; i <= 1000; ++i) {
        EXPECT_LE(Saturation(ViridisColour(i / 1000.0)), MaxMapSaturation + 1e-9) << i;
        EXPECT_LE(Saturation(DivergingColour(i / 500.0 - 1)), MaxMapSaturation + 1e-9) << i;
    }
    EXPECT_EQ(DivergingColour(0), clWhite);
    // 102 is 40 % of 255, the lowest value the two falling channels reach.
    EXPECT_EQ(DivergingColour(1), Rgb(255, 102, 102));
    EXPECT_EQ(DivergingColour(-1), Rgb(102, 102, 255));
    // Positions outside the range take the colour of the nearer end, and NaN, a pixel without a
    // usable value, turns white.
    EXPECT_EQ(DivergingColour(7), DivergingColour(1));
    EXPECT_EQ(DivergingColour(std::nan("")), clWhite);
    EXPECT_EQ(ViridisColour(std::nan("")), clWhite);
}

TEST(ColourScales, ViridisPassesThroughItsStopsMixedWithWhite)
{
    const TColor stops[] = {0x440154, 0x472c7a, 0x3b518b, 0x2c718e, 0x21908d, 0x27ad81, 0x5cc863, 0xaadc32, 0xfde725};
    for (int k = 0; k < 9; ++k) {
        // Keeps 70 % of the colour's distance from white: a channel of 68 becomes 255 - 0.7 * 187
        // = 124.1, rounded to 124.
        const auto pale = [](int channel) { return static_cast<int>(std::lround(255 - 0.7 * (255 - channel))); };
        const TColor s = stops[k];
        // The nine stops are evenly spaced, so stop k stands at exactly k / 8, where no
        // interpolation enters.
        EXPECT_EQ(ViridisColour(k / 8.0), Rgb(pale((s >> 16) & 0xFF), pale((s >> 8) & 0xFF), pale(s & 0xFF))) << k;
    }
    EXPECT_EQ(ViridisColour(-1), ViridisColour(0));
    EXPECT_EQ(ViridisColour(2), ViridisColour(1));
}

// The exact picture's scale and the draft's, which orders the values as doubles.
TEST(ColourMapScale, TakesItsPercentilesOverTheFiniteValues)
{
    using TChoose = TMapScale (*)(TMapKind, const std::vector<Extended>&, Extended);
    // Both functions go through one pointer type and the same checks, so the draft's way of
    // ordering cannot drift from the exact one unnoticed.
    for (const auto& [name, choose] : {std::pair<const char*, TChoose>{"exact", ChooseMapScale},
                                       std::pair<const char*, TChoose>{"draft", ChooseDraftMapScale}}) {
        SCOPED_TRACE(name);
        std::vector<Extended> potential;
        // Odd numbers are negative, so the expected percentile comes out only if the magnitudes
        // are ordered, not the signed values.
        for (int i = 1; i <= 1000; ++i)
            potential.push_back(i % 2 == 0 ? i : -i);
        // If these three counted, the index would be floor(0.99 * 1002) = 991 and PhiMax would be
        // 992 instead of 990.
        potential.insert(potential.end(), {Inf, NaN, Inf});
        // Index floor(0.99 * 999) = 989 of 1 .. 1000 in ascending order.
        const TMapScale phi = choose(TMapKind::Potential, potential, 20);
        EXPECT_EQ(phi.PhiMax, 990);
        EXPECT_EQ(phi.Phi0, 20);
        // A step of 0 means there are no levels to take Phi0 from; PhiMax takes its place, which
        // keeps the divisor above zero.
        EXPECT_EQ(choose(TMapKind::Potential, potential, 0).Phi0, 990); // without levels
        // Without a single finite value PhiMax is 0, and the next check shows that every position
        // then has to be 0, the white middle, instead of a division by zero.
        EXPECT_EQ(choose(TMapKind::Potential, {Inf, NaN}, 20).PhiMax, 0);
        EXPECT_EQ(MapPosition(choose(TMapKind::Potential, {Inf}, 20), 5), 0);

        std::vector<Extended> strength;
        for (int i = 0; i <= 100; ++i)
            strength.push_back(std::pow(Extended(10), Extended(i) / 10)); // 10^0 .. 10^10
        // The zero must be left out as well: counted, it would push 10^0 to index 1 and make Low 0
        // instead of 0.1.
        strength.insert(strength.end(), {0, Inf, NaN});
        // Index floor(0.01 * 100) = 1 and floor(0.99 * 100) = 99.
        const TMapScale e = choose(TMapKind::FieldStrength, strength, 0);
        EXPECT_NEAR(static_cast<double>(e.Low), 0.1, 1e-12);
        EXPECT_NEAR(static_cast<double>(e.High), 9.9, 1e-12);
        // Zero strength stands at the start of the scale, although its logarithm is not finite.
        EXPECT_EQ(MapPosition(e, 0), 0);
        // (5 - 0.1) / (9.9 - 0.1) = 4.9 / 9.8 = 0.5.
        EXPECT_NEAR(MapPosition(e, std::pow(Extended(10), Extended(5))), 0.5, 1e-12);
        // An infinite strength gives NaN rather than the scale's end, and ViridisColour turns that
        // into white.
        EXPECT_TRUE(std::isnan(MapPosition(e, Inf)));
    }
}

TEST(MapLegend, LabelsNiceValuesFromTheTopOfTheBarDown)
{
    // The separator is shared by the whole process and outlives this test. The checks below are
    // EXPECTs, which do not return early, so the reset at the end is always reached.
    SetDecimalSeparator(QLatin1Char(','));
    struct Case {
        TMapScale scale;
        std::vector<QString> texts;
    };
    // The scales are written in the order Kind, Phi0, PhiMax, Low, High, with Low and High as
    // powers of ten: 7.2 to 10.6 holds the whole powers 8, 9 and 10. The middle in the last case
    // is that of the logarithms: sqrt(3.1 * 4.9) is about 3.9, where the plain mean would be 4.
    const Case cases[] = {
        {{TMapKind::Potential, 1e9L, 1.3e10L, 0, 0},
         {"1·10¹⁰", "2·10⁹", "0", "−2·10⁹", "−1·10¹⁰"}},
        {{TMapKind::Potential, 5, 37, 0, 0}, {"20", "10", "0", "−10", "−20"}},
        {{TMapKind::Potential, 0.01L, 0.03L, 0, 0}, {"0,02", "0,01", "0", "−0,01", "−0,02"}},
        // Nearly linear: the inner value would be the outer one.
        {{TMapKind::Potential, 1e12L, 1.9e9L, 0, 0}, {"1·10⁹", "0", "−1·10⁹"}},
        {{TMapKind::FieldStrength, 0, 0, 7.2L, 10.6L}, {"1·10¹⁰", "1·10⁹", "1·10⁸"}},
        // Seven powers: every second from the lowest.
        {{TMapKind::FieldStrength, 0, 0, 2.1L, 9.9L}, {"1·10⁹", "1·10⁷", "1·10⁵", "1000"}},
        // Fewer than three powers: the 1-2-5 values.
        {{TMapKind::FieldStrength, 0, 0, std::log10(1.5L), std::log10(60.0L)}, {"50", "20", "10", "5", "2"}},
        // Less than a factor 2.5: the ends and the middle in three digits.
        {{TMapKind::FieldStrength, 0, 0, std::log10(3.1L), std::log10(4.9L)}, {"4,9", "3,9", "3,1"}},
    };
    for (const Case& c : cases) {
        const std::vector<TLegendTick> ticks = LegendTicks(c.scale);
        std::vector<QString> texts;
        for (const TLegendTick& tick : ticks) {
            texts.push_back(tick.Text);
            // The label must stand where the map gives its value a colour, so the position has to
            // equal MapPosition exactly.
            EXPECT_EQ(tick.Position, MapPosition(c.scale, tick.Value)) << tick.Text.toStdString();
        }
        std::vector<QString> expected;
        for (const QString& text : c.texts)
            expected.push_back(text);
        EXPECT_EQ(texts, expected) << static_cast<double>(c.scale.PhiMax) << " " << static_cast<double>(c.scale.High);
        EXPECT_GE(ticks.size(), 3u);
        EXPECT_LE(ticks.size(), 5u);
    }
    SetDecimalSeparator(QChar());
}

// A target that keeps the order of what reaches it.
class TRecordingSink : public TPictureSink {
public:
    // Fields that a kind does not use stay empty. A disc is recorded by its fill, an image only by
    // its size with colour 0.
    struct Shape {
        char Kind; // 'r'ect, 'l'ine, 'd'isc, 'p'ixel, 't'ext, 'i'mage
        TColor Color;
        QString Text;
        QSize Size;
    };
    std::vector<Shape> Shapes;
    // Handed out by ImageResolution(): how many image pixels the map should have per picture pixel
    // along each axis.
    int32_t Resolution = 1;

    void Rect(const TPictureRect& r) override { Shapes.push_back({'r', r.Color, {}, {}}); }
    void Line(const TPictureLine& l) override { Shapes.push_back({'l', l.Color, {}, {}}); }
    void Disc(const TPictureDisc& d) override { Shapes.push_back({'d', d.Fill, {}, {}}); }
    void Dot(const TPictureDot& d) override { Shapes.push_back({'p', d.Color, {}, {}}); }
    void Text(const TPictureText& t) override { Shapes.push_back({'t', t.Color, t.Text, {}}); }
    void Image(const TPictureImage& i) override { Shapes.push_back({'i', 0, {}, i.Image.size()}); }
    int32_t ImageResolution() const override { return Resolution; }

    // The index of the first shape for which `is` holds; Shapes.size() when none.
    template <typename Is>
    size_t First(Is is) const
    {
        // When nothing matches, the result equals Shapes.size(), so a caller has to check it
        // before using it as an index.
        return static_cast<size_t>(std::find_if(Shapes.begin(), Shapes.end(), is) - Shapes.begin());
    }
};

TEST_F(ColourMapTest, TheMapLiesBeneathTheAxesAndEveryLayerAndItsLegendAboveThem)
{
    plot().PlotMode = PlotPotentialMap | PlotFieldLines | PlotEquipotentials | PlotVectors;
    // Plot comes before DrawPicture because it fixes the MapScale that the expected legend labels
    // are taken from.
    plot().Plot(false);
    TRecordingSink sink;
    sink.Resolution = 2;
    plot().DrawPicture(sink);

    const auto& shapes = sink.Shapes;
    const size_t image = sink.First([](const auto& s) { return s.Kind == 'i'; });
    ASSERT_LT(image, shapes.size());
    EXPECT_EQ(std::count_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.Kind == 'i'; }), 1);
    EXPECT_EQ(shapes[image].Size, QSize(2 * plot().Width(), 2 * plot().Height()));
    // Only the white background comes before it.
    for (size_t i = 0; i < image; ++i)
        EXPECT_TRUE(shapes[i].Kind == 'r' && shapes[i].Color == clWhite) << i;
    // Searches from the back and turns the distance into an index: 10 shapes with the last disc 3
    // from the end give 10 - 1 - 3 = 6. Without a disc the subtraction wraps to the largest size_t
    // and the comparison below fails.
    const size_t lastDisc = shapes.size() - 1 - static_cast<size_t>(std::find_if(shapes.rbegin(), shapes.rend(), [](const auto& s) { return s.Kind == 'd'; }) - shapes.rbegin());
    // The axes' numbers are texts too, so the legend is found by its unit, its first text.
    const size_t unit = sink.First([](const auto& s) { return s.Kind == 't' && s.Text == LegendUnit(TMapKind::Potential); });
    EXPECT_GT(unit, lastDisc);
    ASSERT_LT(unit, shapes.size());
    // The legend: its labels in order after its unit.
    std::vector<QString> labels;
    // Every text after the unit is collected, so a text drawn after the legend would also fail the
    // comparison.
    for (size_t i = unit + 1; i < shapes.size(); ++i)
        if (shapes[i].Kind == 't')
            labels.push_back(shapes[i].Text);
    std::vector<QString> expected;
    for (const TLegendTick& tick : LegendTicks(plot().MapScale))
        expected.push_back(tick.Text);
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(LegendUnit(TMapKind::Potential), QStringLiteral("φ in V"));
    EXPECT_EQ(LegendUnit(TMapKind::FieldStrength), QStringLiteral("|E| in V/m"));
}

TEST_F(ColourMapTest, TheFieldLinesAndTheLegendAreDrawnOverTheMap)
{
    plot().PlotMode = PlotFieldLines;
    plot().Plot(false);
    // A deep copy, which the second Plot cannot redraw.
    const QImage lines = plot().Image().copy();
    plot().PlotMode = PlotFieldLines | PlotFieldStrengthMap;
    plot().Plot(false);

    // Needs the MapScale of the Plot just done; the picture with lines alone has no map to place a
    // legend for.
    const TLegendBox box = LegendBox(plot().MapScale, plot().Mapping(), plot().Canvas());
    // Counts the red pixels outside the legend's corner: from 40 pixels left of the bar to the
    // right edge, down to 20 below the bar, lines may be covered.
    int red = 0;
    for (int32_t y = 0; y < plot().Height(); ++y)
        for (int32_t x = 0; x < plot().Width(); ++x)
            if (lines.pixel(x, y) == 0xFFFF0000u && !(x >= box.BarLeft - 40 && y < box.BarTop + box.BarHeight + 20)) {
                EXPECT_EQ(at(x, y), clRed) << x << ", " << y;
                ++red;
            }
    // Without a minimum the loop would also pass on a picture with no field lines.
    EXPECT_GT(red, 1000);
    // The bar, top to bottom from the scale's end to its start.
    const int32_t middle = box.BarLeft + box.BarWidth / 2;
    EXPECT_EQ(at(middle, box.BarTop), ViridisColour(1));
    EXPECT_EQ(at(middle, box.BarTop + box.BarHeight - 1), ViridisColour(0));
    EXPECT_EQ(at(box.BarLeft - 1, box.BarTop), clBlack); // its outline
}

// The equipotentials take their lattice from the map's sums: the same levels as without it.
TEST_F(ColourMapTest, TheLevelsOverThePotentialMapAreThoseWithoutIt)
{
    plot().PlotMode = PlotEquipotentials;
    plot().Plot(false);
    const QImage alone = plot().Image().copy();
    plot().PlotMode = PlotEquipotentials | PlotPotentialMap;
    plot().Plot(false);
    const TLegendBox box = LegendBox(plot().MapScale, plot().Mapping(), plot().Canvas());
    int green = 0;
    for (int32_t y = 0; y < plot().Height(); ++y)
        for (int32_t x = 0; x < plot().Width(); ++x) {
            if (x >= box.BarLeft - 40 && y < box.BarTop + box.BarHeight + 20)
                continue; // the legend
            // The mask removes the alpha byte, which a QRgb carries and clGreen does not.
            const bool before = (alone.pixel(x, y) & 0xFFFFFFu) == clGreen;
            // Checked both ways, so a level that vanishes and one that is added or shifted both
            // fail.
            EXPECT_EQ(at(x, y) == clGreen, before) << x << ", " << y;
            green += before ? 1 : 0;
        }
    EXPECT_GT(green, 500);
}

TEST_F(ColourMapTest, WithTheMapOffAgainThePictureIsAsBeforeBitForBit)
{
    plot().PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    plot().Plot(false);
    const QImage before = plot().Image().copy();
    // The map bits are combined with the other layers' bits, one map at a time.
    for (const uint8_t map : {PlotPotentialMap, PlotFieldStrengthMap}) {
        plot().PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials | map;
        plot().Plot(false);
        // Shows that the map was really drawn; otherwise the equality below would prove nothing.
        EXPECT_NE(plot().Image(), before);
        plot().PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
        plot().Plot(false);
        EXPECT_EQ(plot().Image(), before);
        // The scale must be reset with the picture, or a legend could still be built from the old
        // map's values.
        EXPECT_EQ(plot().MapScale.Kind, TMapKind::None);
    }
}

// A HiDPI screen shows the picture's own map, scaled, beneath lines drawn for its device pixels.
TEST_F(ColourMapTest, AScreenOfRatioTwoShowsTheMapAsTheRasterDoes)
{
    plot().PlotMode = PlotFieldStrengthMap;
    plot().Plot(false);
    const QImage screen = RenderPicture(plot(), 2);
    ASSERT_EQ(screen.size(), QSize(2 * plot().Width(), 2 * plot().Height()));
    for (const auto& [column, row] : Probes) {
        // The top left of the 2 x 2 device pixels that cover the picture's pixel. Scaling mixes in
        // neighbouring colours, hence the tolerance of 12 per channel.
        const QRgb shown = screen.pixel(2 * column, 2 * row);
        const TColor raster = at(column, row);
        for (const int shift : {16, 8, 0})
            EXPECT_NEAR(int((shown >> shift) & 0xFF), int((raster >> shift) & 0xFF), 12) << column << ", " << row;
    }
}

TEST_F(ColourMapTest, SvgAndPdfEmbedTheMapAsOneImageOfTwiceThePicturesPixelsBeneathTheLines)
{
    plot().PlotMode = PlotPotentialMap | PlotFieldLines;
    plot().Plot(false);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString error;
    const QString svgPath = folder.filePath(QStringLiteral("map.svg"));
    // The empty QSize leaves the export at the picture's own size.
    ASSERT_TRUE(ExportPicture(plot(), svgPath, QSize(), error)) << error.toStdString();
    QFile svgFile(svgPath);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());

    // Captures the base64 text between the prefix and the closing quote, so the embedded PNG can
    // be decoded and measured.
    static const QRegularExpression image(QStringLiteral("<image[^>]*xlink:href=\"data:image/png;base64,([^\"]+)\""));
    QRegularExpressionMatchIterator images = image.globalMatch(svg);
    ASSERT_TRUE(images.hasNext());
    const QRegularExpressionMatch first = images.next();
    EXPECT_FALSE(images.hasNext()); // one image
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(first.captured(1).toLatin1()), "PNG");
    EXPECT_EQ(embedded.size(), QSize(2 * plot().Width(), 2 * plot().Height()));
    // Its pixels are the map's at the centres of the halves of the pixels.
    const TMapSamples fine = SampleMap(TMapKind::Potential, PoleSnapshot(*VecCalc), plot().Mapping(), {2, 1}, false);
    for (const auto& [column, row] : {std::pair{61, 840}, std::pair{601, 341}, std::pair{900, 500}})
        EXPECT_EQ(embedded.pixel(column, row) & 0xFFFFFFu,
                  DivergingColour(MapPosition(plot().MapScale, fine.Values[static_cast<size_t>(row * fine.Columns + column)])));
    // Beneath the red field lines, with the legend as text.
    const qsizetype firstLine = svg.indexOf(QStringLiteral("stroke=\"#ff0000\""));
    // indexOf gives -1 when there is no red line; the order check after it would then mean
    // nothing.
    ASSERT_GE(firstLine, 0);
    // SVG paints in document order, so an earlier position means beneath.
    EXPECT_LT(first.capturedStart(), firstLine);
    // The unit may stand whole in one text element or have its \"in V\" in an element of its own;
    // either counts.
    EXPECT_TRUE(svg.contains(QStringLiteral(">in V</text>")) || svg.contains(QStringLiteral(">φ in V</text>")));

    const QString pdfPath = folder.filePath(QStringLiteral("map.pdf"));
    ASSERT_TRUE(ExportPicture(plot(), pdfPath, QSize(), error)) << error.toStdString();
    QFile pdfFile(pdfPath);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray pdf = pdfFile.readAll();
    // The image's dictionary stands in the file as plain text, so its type and its size, 1270 by
    // 880 here, can be searched for in the raw bytes.
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    EXPECT_TRUE(pdf.contains(QByteArray("/Width ") + QByteArray::number(2 * plot().Width())));
    EXPECT_TRUE(pdf.contains(QByteArray("/Height ") + QByteArray::number(2 * plot().Height())));

    // The PNG at the picture's size is the picture as shown.
    const QString pngPath = folder.filePath(QStringLiteral("map.png"));
    ASSERT_TRUE(ExportPicture(plot(), pngPath, QSize(), error)) << error.toStdString();
    // QImage compares formats as well as pixels, and a PNG may load in another one, so it is
    // converted first.
    EXPECT_EQ(QImage(pngPath).convertToFormat(QImage::Format_RGB32), plot().Image());
}

} // namespace
