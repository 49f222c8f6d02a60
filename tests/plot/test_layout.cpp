// The coordinate system: layout, conversions between world units and pixels, and the axes
// with ticks, labels and grid dots, probed at the main window's size of 635 x 440.

#include "plot_fixture.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int32_t kOX = 317;
constexpr int32_t kOY = 220;
constexpr int32_t kFarBefore = std::numeric_limits<int32_t>::min() / 2;
constexpr int32_t kFarBeyond = std::numeric_limits<int32_t>::max() / 2;
constexpr TColor kSentinel = 0x00FF00;

// ---- layout ----

struct SizeCase {
    const char* name;
    int32_t width, height, scale;
    int32_t originX, originY, rangeX, rangeY;
};

class Layout : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Layout, OriginInTheMiddleAndWholeUnitsToTheEdges)
{
    const SizeCase c = GetParam();
    TKoordinatensystem k(c.height, c.width);
    k.Scale = c.scale;
    k.UpdateLayout();
    EXPECT_EQ(k.OriginX, c.originX);
    EXPECT_EQ(k.OriginY, c.originY);
    EXPECT_EQ(k.RangeX, c.rangeX);
    EXPECT_EQ(k.RangeY, c.rangeY);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, Layout,
    ::testing::Values(SizeCase{"designed", 635, 440, 35, 317, 220, 9, 6},
                      SizeCase{"even", 636, 441, 35, 318, 220, 9, 6},
                      SizeCase{"narrowerThanTwoUnits", 69, 440, 35, 34, 220, 0, 6},
                      SizeCase{"exactlyTwoUnits", 70, 70, 35, 35, 35, 1, 1},
                      SizeCase{"widthZero", 0, 440, 35, 0, 220, 0, 6},
                      SizeCase{"heightZero", 635, 0, 35, 317, 0, 9, 0},
                      SizeCase{"scaleZeroCountsAsOne", 635, 440, 0, 317, 220, 317, 220},
                      SizeCase{"negativeScaleCountsAsOne", 635, 440, -7, 317, 220, 317, 220},
                      SizeCase{"scaleOne", 11, 9, 1, 5, 4, 5, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, ConstructedWithTheDefaultsAndTheAxesOnly)
{
    EXPECT_EQ(plot().Width(), 635);
    EXPECT_EQ(plot().Height(), 440);
    EXPECT_EQ(plot().OriginX, kOX);
    EXPECT_EQ(plot().OriginY, kOY);
    EXPECT_EQ(plot().RangeX, 9);
    EXPECT_EQ(plot().RangeY, 6);
    EXPECT_EQ(plot().PlotMode, 0);
    EXPECT_EQ(count(clRed) + count(clBlue), 0);
    EXPECT_GT(count(clBlack), 1000);
}

// The main window constructs the surface before the model: the constructor draws the axes
// without it.
TEST_F(PlotTest, TheSurfaceIsMadeWithoutTheModel)
{
    delete VecCalc;
    VecCalc = nullptr;
    const TKoordinatensystem fresh(440, 635);
    EXPECT_EQ(fresh.Image(), plot().Image());
    TKoordinatensystem empty(0, 0); // nothing to draw into
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_TRUE(empty.Image().isNull());
}

// ---- conversions ----

struct ConversionCase {
    const char* name;
    int32_t scale;
    Extended world;
    int32_t xOffset; // XToPixel(world) - OriginX
    int32_t yOffset; // YToPixel(world) - OriginY
};

class Conversion : public PlotTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, RoundsTheExtendedProductHalfToEven)
{
    const ConversionCase c = GetParam();
    plot().Scale = c.scale;
    plot().UpdateLayout();
    EXPECT_EQ(plot().XToPixel(c.world), plot().OriginX + c.xOffset);
    EXPECT_EQ(plot().YToPixel(c.world), plot().OriginY + c.yOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, Conversion,
    ::testing::Values(ConversionCase{"origin", 35, 0, 0, 0},
                      ConversionCase{"oneUnit", 35, 1, 35, -35},
                      ConversionCase{"tieDownToEven", 35, 1.5L, 52, -52},
                      ConversionCase{"negativeTieToEven", 35, -0.5L, -18, 18},
                      ConversionCase{"negativeTieDownToEven", 35, -1.5L, -52, 52},
                      ConversionCase{"tieUpToEven", 35, 2.5L, 88, -88},
                      // 1.5 + 2^-60 is no tie in extended precision (it would be in double).
                      ConversionCase{"justAboveATie", 35, 1.5L + 0x1p-60L, 53, -53},
                      ConversionCase{"halfAtScaleOne", 1, 0.5L, 0, 0},
                      ConversionCase{"threeHalvesAtScaleOne", 1, 1.5L, 2, -2},
                      ConversionCase{"belowHalf", 2, 0.2L, 0, 0},
                      ConversionCase{"scaleZeroCountsAsOne", 0, 3, 3, -3},
                      ConversionCase{"negativeScaleCountsAsOne", -35, 3, 3, -3}),
    [](const auto& info) { return std::string(info.param.name); });

struct FarCase {
    const char* name;
    Extended world;
    int32_t x; // XToPixel
    int32_t y; // YToPixel
};

class FarConversion : public PlotTest, public ::testing::WithParamInterface<FarCase> {};

// Coordinates without a 32-bit pixel land far outside the picture, on their own side.
TEST_P(FarConversion, MapsFarOutsideOnItsSide)
{
    const FarCase c = GetParam();
    EXPECT_EQ(plot().XToPixel(c.world), c.x);
    EXPECT_EQ(plot().YToPixel(c.world), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, FarConversion,
    ::testing::Values(
        FarCase{"nan", std::numeric_limits<Extended>::quiet_NaN(), kFarBefore, kFarBefore},
        FarCase{"plusInfinity", std::numeric_limits<Extended>::infinity(), kFarBeyond,
                kFarBefore},
        FarCase{"minusInfinity", -std::numeric_limits<Extended>::infinity(), kFarBefore,
                kFarBeyond},
        FarCase{"huge", 1e300L, kFarBeyond, kFarBefore},
        FarCase{"hugeNegative", -1e4000L, kFarBefore, kFarBeyond},
        FarCase{"hundredMillion", 1e8L, kFarBeyond, kFarBefore},
        FarCase{"beyondInt64", 0x1p70L, kFarBeyond, kFarBefore}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, PixelsAtTheInt32LimitsStillConvert)
{
    plot().Scale = 1;
    plot().UpdateLayout();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(plot().XToPixel(Extended(kMax) - kOX), kMax);
    EXPECT_EQ(plot().XToPixel(Extended(kMax) - kOX + 1), kFarBeyond);
    EXPECT_EQ(plot().XToPixel(Extended(kMin) - kOX), kMin);
    EXPECT_EQ(plot().XToPixel(Extended(kMin) - kOX - 1), kFarBefore);
    EXPECT_EQ(plot().YToPixel(kOY - Extended(kMin)), kMin);
    EXPECT_EQ(plot().YToPixel(kOY - Extended(kMin) + 1), kFarBefore);
}

TEST_F(PlotTest, PixelToWorldDividesTheIntegerDifference)
{
    EXPECT_EQ(plot().PixelToX(kOX), 0);
    EXPECT_EQ(plot().PixelToY(kOY + 35), -1);
    EXPECT_EQ(plot().PixelToY(kOY - 70), 2);
    EXPECT_EQ(plot().PixelToX(kOX + 1), 1.0L / 35);
    EXPECT_EQ(plot().PixelToX(0), -317.0L / 35);
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(plot().PixelToX(kMin), (Extended(kMin) - kOX) / 35) << "no 32-bit overflow";
    plot().Scale = 0;
    plot().UpdateLayout();
    EXPECT_EQ(plot().PixelToX(kOX + 5), 5) << "Scale 0 counts as 1";
}

// ---- axes ----

TEST_F(PlotTest, AxesLeaveTheMarginFree)
{
    for (int32_t x = 0; x < 635; ++x) {
        // Columns 2 and 632 are the outermost ticks, beyond the ends of the axis line.
        const bool tick = (x - kOX) % 35 == 0 && x != kOX;
        const TColor expected = (x >= 5 && x <= 629) || tick ? clBlack : clWhite;
        ASSERT_EQ(at(x, kOY), expected) << "column " << x;
    }
    for (int32_t y = 0; y < 440; ++y) {
        const bool tick = (y - kOY) % 35 == 0 && y != kOY;
        const TColor expected = (y >= 5 && y <= 434) || tick ? clBlack : clWhite;
        ASSERT_EQ(at(kOX, y), expected) << "row " << y;
    }
}

TEST_F(PlotTest, TicksAreSixPixelsLongAtEveryWholeUnit)
{
    for (int32_t i = -9; i <= 9; ++i) {
        if (i == 0)
            continue;
        const int32_t x = kOX + 35 * i;
        SCOPED_TRACE("x tick at column " + std::to_string(x));
        EXPECT_EQ(at(x, kOY - 3), clWhite);
        for (int32_t y = kOY - 2; y <= kOY + 3; ++y)
            EXPECT_EQ(at(x, y), clBlack) << "row " << y;
        EXPECT_EQ(at(x, kOY + 4), clWhite);
    }
    EXPECT_EQ(kOX - 35 * 9, 2);
    EXPECT_EQ(kOX + 35 * 9, 632);
    for (int32_t j = -6; j <= 6; ++j) {
        if (j == 0)
            continue;
        const int32_t y = kOY + 35 * j;
        SCOPED_TRACE("y tick at row " + std::to_string(y));
        EXPECT_EQ(at(kOX - 4, y), clWhite);
        for (int32_t x = kOX - 3; x <= kOX + 2; ++x)
            EXPECT_EQ(at(x, y), clBlack) << "column " << x;
        EXPECT_EQ(at(kOX + 3, y), clWhite);
    }
}

TEST_F(PlotTest, GridDotsAtEveryIntegerPointOffTheAxes)
{
    int dots = 0;
    for (int32_t x = 0; x < 635; ++x) {
        for (int32_t y = 0; y < 440; ++y) {
            if ((x - kOX) % 35 != 0 || (y - kOY) % 35 != 0 || x == kOX || y == kOY)
                continue;
            EXPECT_EQ(at(x, y), clBlack) << x << "," << y;
            EXPECT_EQ(at(x + 1, y), clWhite) << "a dot is a single pixel";
            EXPECT_EQ(at(x, y + 1), clWhite) << "a dot is a single pixel";
            ++dots;
        }
    }
    EXPECT_EQ(dots, 9 * 6 * 4);
}

// The label cells are white on a white picture, so they are probed on a sentinel background:
// DrawAxes alone, without the clearing.
class LabelTest : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        plot().MutableImage().fill(0xFF000000u | kSentinel);
        plot().DrawAxes();
    }

    // True when (x, y) is the top-left corner of a label cell: drawn there, sentinel left of
    // it and above it.
    static bool cellCorner(int32_t x, int32_t y)
    {
        return at(x, y) != kSentinel && at(x - 1, y) == kSentinel && at(x, y - 1) == kSentinel;
    }
};

TEST_F(LabelTest, YLabelsStandBesideTheirTicksByTheFontHeight)
{
    ASSERT_EQ(plot().Canvas().Font.Height, -11);
    // +1 at row OY - 40 and -1 at row OY + 28: the negative ones two pixels higher.
    for (int32_t j = 1; j <= 6; ++j) {
        EXPECT_TRUE(cellCorner(kOX + 5, kOY - 5 - 35 * j)) << "label " << j;
        EXPECT_TRUE(cellCorner(kOX + 5, kOY + 35 * j - 7)) << "label " << -j;
    }
    EXPECT_TRUE(cellCorner(kOX + 5, kOY - 40));
    EXPECT_TRUE(cellCorner(kOX + 5, kOY + 28));
}

TEST_F(LabelTest, XLabelsAreCentredOnTheirTicksByTheirWidthAndKeptInsideThePicture)
{
    const QFontMetrics metrics(TCanvas::LabelFont());
    const int32_t top = kOY + 5;
    for (int32_t i = -9; i <= 9; ++i) {
        if (i == 0)
            continue;
        SCOPED_TRACE("label " + std::to_string(i));
        const int32_t width = metrics.horizontalAdvance(QString::number(i));
        const int32_t centred = kOX + 35 * i - width / 2;
        // The outermost label would reach over the left edge (-9 from column -3): it starts
        // at the edge instead, with its minus sign whole.
        const int32_t left = std::clamp(centred, 0, 635 - width);
        if (i == -9) {
            EXPECT_LT(centred, 0) << "the case the rule is for";
        } else {
            EXPECT_EQ(left, centred);
        }
        const int32_t right = left + width;
        if (left > 0)
            EXPECT_TRUE(cellCorner(left, top));
        else
            EXPECT_NE(at(0, top), kSentinel);
        if (right < 635) {
            EXPECT_EQ(at(right, top + metrics.height() / 2), kSentinel) << "ends at its width";
        }
        EXPECT_EQ(at(left, top + metrics.height()), kSentinel) << "cell height";
        EXPECT_GT(countIn(clBlack, left, top, right, top + metrics.height()), 3)
            << "written in black";
    }
    // The measurements leave a white cell of the widest label in the top-left corner.
    const int32_t widest = metrics.horizontalAdvance(QStringLiteral("-9"));
    EXPECT_EQ(at(0, 0), clWhite);
    EXPECT_EQ(at(widest - 1, metrics.height() - 1), clWhite);
    EXPECT_EQ(at(widest, 0), kSentinel);
    EXPECT_EQ(at(0, metrics.height()), kSentinel);
}

TEST_F(PlotTest, NarrowPictureHasNoXTicksLabelsOrDots)
{
    plot().SetWidth(69); // less than two units: RangeX 0
    ASSERT_EQ(plot().RangeX, 0);
    const int32_t ox = plot().OriginX;
    // Black only on the two axes, the y ticks and the y labels right of the y axis.
    for (int32_t y = 0; y < 440; ++y) {
        for (int32_t x = 0; x < 69; ++x) {
            const bool yTick = x >= ox - 3 && x <= ox + 2 && (y - kOY) % 35 == 0;
            if (at(x, y) == clBlack) {
                EXPECT_TRUE(y == kOY || x == ox || yTick || x >= ox + 5)
                    << "stray pixel at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(countIn(clBlack, ox + 5, 0, 69, 440), 20) << "the y labels are there";
}

// A picture without pixels keeps the traced lines and leaves no trace: given its size back,
// it shows what it showed before.
TEST_F(PlotTest, EmptyPictureKeepsTheLinesAndComesBackWhole)
{
    VecCalc->AddPol(0, 0, 0, 1);
    plot().PlotMode = 3;
    plot().Plot(false);
    const QImage before = plot().Image().copy();
    const auto linesX = VecCalc->LinesX;
    const auto linesY = VecCalc->LinesY;
    ASSERT_EQ(linesX.size(), 1u);

    plot().SetWidth(0);
    EXPECT_EQ(plot().OriginX, 0);
    EXPECT_EQ(plot().RangeX, 0);
    EXPECT_TRUE(plot().Image().isNull());
    plot().SetHeight(0);
    EXPECT_EQ(plot().OriginY, 0);
    plot().Plot(true);
    EXPECT_TRUE(plot().Image().isNull());
    EXPECT_EQ(VecCalc->LinesX, linesX);
    EXPECT_EQ(VecCalc->LinesY, linesY);

    plot().SetHeight(440);
    plot().SetWidth(635);
    EXPECT_EQ(plot().Image(), before);

    // Traced anew while empty, every line ends at its first step, beyond the empty range.
    plot().SetWidth(0);
    plot().Plot(false);
    EXPECT_TRUE(plot().Image().isNull());
    ASSERT_EQ(VecCalc->LinesX.size(), 1u);
    ASSERT_EQ(VecCalc->LinesX[0].size(), static_cast<size_t>(plot().LineCount));
    for (const auto& line : VecCalc->LinesX[0])
        EXPECT_TRUE(line.empty());
}

TEST_F(PlotTest, ScaleBelowOneDrawsAtOnePixelPerUnit)
{
    plot().SetWidth(40);
    plot().SetHeight(30);
    for (const int32_t scale : {0, -35}) {
        SCOPED_TRACE("Scale " + std::to_string(scale));
        plot().Scale = scale;
        plot().UpdateLayout();
        EXPECT_EQ(plot().RangeX, 20);
        EXPECT_EQ(plot().RangeY, 15);
        plot().Plot(false);
        // A tick at every column: the bottom row of the x ticks, left of the y labels.
        EXPECT_EQ(countIn(clBlack, 0, 18, 20, 19), 20);

        VecCalc->AddPol(0.5L, 0.5L, 0, 1);
        plot().PlotMode = 3;
        plot().Plot(false);
        EXPECT_GT(count(clRed), 20) << "lines and disc at one pixel per unit";
        VecCalc->Pols.Clear();
        plot().PlotMode = 0;
    }
}

} // namespace
