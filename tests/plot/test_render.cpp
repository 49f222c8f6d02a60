// The full redraw: which layers show for which poles and plot modes, the shape of an arrow
// and of a disc, the drawing of traced lines, and when lines are traced anew.

#include "plot_fixture.h"

#include "field/TraceFaults.h"
#include "plot/RasterTarget.h"

#include <cmath>
#include <limits>
#include <new>
#include <string>

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

void AddExampleScene()
{
    VecCalc->AddPol(1, 1, 0, 1);
    VecCalc->AddPol(-2, 1, 0, -1);
}

// The box [x1, x2) x [y1, y2) of the disc of a pole, as the surface converts it.
struct TBox {
    int32_t x1, y1, x2, y2;
};

TBox DiscBox(Extended x, Extended y)
{
    const TKoordinatensystem& k = *Koordinatensystem;
    return {k.XToPixel(x - k.PolRadius), k.YToPixel(y + k.PolRadius),
            k.XToPixel(x + k.PolRadius), k.YToPixel(y - k.PolRadius)};
}

// ---- which layers show ----

TEST_F(PlotTest, WithoutPolesOnlyTheAxesShowWhateverThePlotMode)
{
    const QImage axes = axesOnly();
    for (const int mode : {0, 1, 2, 3, 255}) {
        plot().PlotMode = static_cast<uint8_t>(mode);
        plot().Plot(false);
        EXPECT_EQ(plot().Image(), axes) << "PlotMode " << mode;
        plot().Plot(true);
        EXPECT_EQ(plot().Image(), axes) << "PlotMode " << mode << ", lines kept";
    }
}

TEST_F(PlotTest, PlotModeZeroDrawsTheDiscsOnly)
{
    AddExampleScene();
    plot().PlotMode = 0;
    plot().Plot(false);
    EXPECT_TRUE(VecCalc->LinesX.empty()) << "no tracing without the line layer";

    const QImage axes = axesOnly();
    const TBox red = DiscBox(1, 1), blue = DiscBox(-2, 1);
    for (int32_t y = 0; y < plot().Height(); ++y) {
        for (int32_t x = 0; x < plot().Width(); ++x) {
            const bool inRed = x >= red.x1 && x < red.x2 && y >= red.y1 && y < red.y2;
            const bool inBlue = x >= blue.x1 && x < blue.x2 && y >= blue.y1 && y < blue.y2;
            if (!inRed && !inBlue) {
                ASSERT_EQ(plot().Image().pixel(x, y), axes.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(at(plot().XToPixel(1), plot().YToPixel(1)), clRed);
    EXPECT_EQ(at(plot().XToPixel(-2), plot().YToPixel(1)), clBlue);
}

TEST_F(PlotTest, PolesOfChargeZeroOrBelowGiveNoLinesAndBlueDiscs)
{
    VecCalc->AddPol(1, 1, 0, -1);
    VecCalc->AddPol(-2, 1, 0, 0);
    plot().PlotMode = 3;
    plot().Plot(false);
    EXPECT_TRUE(VecCalc->LinesX.empty());
    EXPECT_EQ(count(clRed), 0);
    EXPECT_EQ(at(plot().XToPixel(1), plot().YToPixel(1)), clBlue);
    EXPECT_EQ(at(plot().XToPixel(-2), plot().YToPixel(1)), clBlue) << "charge 0 is blue";
    EXPECT_GT(count(clBlue), 2 * 14 * 14) << "the arrows are drawn";
}

TEST_F(PlotTest, FarPolesDrawNothing)
{
    TObjectList<TPol>& pols = VecCalc->Pols;
    pols.Add(new TPol(1e9L, 0, 0, 1));
    pols.Add(new TPol(0, -1e300L, 0, 1));
    pols.Add(new TPol(kInf, 1, 0, -1));
    pols.Add(new TPol(-kInf, -kInf, 0, 1));
    pols.Add(new TPol(kNaN, kNaN, 0, 1));
    pols.Add(new TPol(1e8L, 1e8L, 0, -1));
    pols.Add(new TPol(-4e8L, 0.5L, 0, 1));
    pols.Add(new TPol(6.1e7L, 0, 0, 1)); // its pixels still fit in 32 bits
    plot().PlotMode = 0;
    plot().Plot(false);
    EXPECT_EQ(plot().Image(), axesOnly());

    plot().PlotMode = 3;
    plot().Plot(false);
    EXPECT_EQ(count(clRed), 0) << "every line starts far outside the picture";
}

// ---- arrows ----

TEST_F(PlotTest, ArrowOfAUnitPoleAtTheOrigin)
{
    VecCalc->AddPol(0, 0, 0, 1);
    plot().PlotMode = 1;
    plot().Plot(false);
    const int32_t ox = plot().OriginX, oy = plot().OriginY;
    // The arrow at (1, 0): from OX + 35 to the tip at OX + 52 (52.5 rounds to even).
    EXPECT_EQ(at(ox + 34, oy), clBlack) << "the axis before the arrow";
    for (int32_t x = ox + 35; x <= ox + 52; ++x)
        EXPECT_EQ(at(x, oy), clBlue) << "column " << x;
    EXPECT_EQ(at(ox + 53, oy), clBlack) << "the axis beyond the tip";
    // The head's back corners 0.2 behind the tip and 0.075 to each side.
    EXPECT_EQ(at(ox + 46, oy + 3), clBlue);
    EXPECT_EQ(at(ox + 46, oy - 3), clBlue);
    EXPECT_EQ(at(ox + 46, oy + 4), clWhite);
    // No arrow at the origin, where the field is not a number.
    EXPECT_EQ(countIn(clBlue, ox - 20, oy - 20, ox + 21, oy + 21), 0);
}

TEST_F(PlotTest, ArrowHeadIsAnOutlinedTriangleWithTheClockwiseBarbFirst)
{
    TVector up;
    up.Ey = 2; // any strength: every arrow is half a unit long
    plot().DrawVector(up, clBlue);
    const int32_t ox = plot().OriginX, oy = plot().OriginY;
    for (int32_t y = oy - 18; y <= oy; ++y)
        EXPECT_EQ(at(ox, y), clBlue) << "shaft row " << y; // 17.5 rounds to 18
    EXPECT_EQ(at(ox, oy - 19), clBlack) << "the y axis beyond the tip";
    // Barbs at (+-0.075, 0.3): columns OX +- 3 (2.625 rounds up), row OY - 10 (10.5, even).
    for (int32_t x = ox - 3; x <= ox + 3; ++x)
        EXPECT_EQ(at(x, oy - 10), clBlue) << "the back of the head, column " << x;
    EXPECT_EQ(at(ox + 4, oy - 10), clWhite);
    EXPECT_EQ(at(ox - 4, oy - 10), clWhite);
    EXPECT_EQ(at(ox + 1, oy - 12), clWhite) << "the head is not filled";
    EXPECT_EQ(plot().Canvas().PenPos(), QPoint(ox, oy - 18)) << "the outline ends at the tip";

    // An arrow to +x: tip at OX + 18, back corners at (OX + 10, OY -+ 3).
    TVector right;
    right.Ex = 1;
    plot().DrawVector(right, clRed);
    EXPECT_EQ(at(ox + 18, oy), clRed);
    EXPECT_EQ(at(ox + 10, oy + 3), clRed);
    EXPECT_EQ(at(ox + 10, oy - 3), clRed);
    EXPECT_EQ(at(ox + 19, oy), clBlack);
}

struct NoArrowCase {
    const char* name;
    Extended ex, ey;
};

class NoArrow : public PlotTest, public ::testing::WithParamInterface<NoArrowCase> {};

TEST_P(NoArrow, DrawsNothing)
{
    TVector sample;
    sample.X = 1;
    sample.Y = 1;
    sample.Ex = GetParam().ex;
    sample.Ey = GetParam().ey;
    const QImage before = plot().Image();
    plot().DrawVector(sample, clBlue);
    EXPECT_EQ(plot().Image(), before);
}

INSTANTIATE_TEST_SUITE_P(Plot, NoArrow,
                         ::testing::Values(NoArrowCase{"zeroField", 0, 0},
                                           NoArrowCase{"onAPole", kNaN, kNaN},
                                           NoArrowCase{"oneComponentNaN", 1, kNaN},
                                           NoArrowCase{"infiniteField", kInf, 1},
                                           NoArrowCase{"infiniteBoth", -kInf, kInf}),
                         [](const auto& info) { return std::string(info.param.name); });

// A field too large or too small to square still has a direction: its arrow is the one of
// an ordinary field pointing the same way, pixel for pixel.
TEST_F(PlotTest, FieldsBeyondTheRangeOfTheirSquaresDrawTheArrowOfTheirDirection)
{
    const struct {
        const char* name;
        Extended ex, ey;
        Extended ordinaryEx, ordinaryEy;
    } cases[] = {
        // Scaled by powers of two, the components keep their ratio exactly.
        {"squares overflow", std::ldexp(1.0L, 9000), std::ldexp(1.0L, 9000), 1, 1},
        {"squares overflow, against both axes", std::ldexp(-3.0L, 13000), std::ldexp(-4.0L, 13000), -3, -4},
        {"square underflows to zero", 1e-3000L, 0, 1, 0},
        {"subnormal components", std::ldexp(3.0L, -16420), std::ldexp(-4.0L, -16420), 3, -4},
        {"one huge, one negligible", 0, -1e4900L, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVector sample;
        sample.X = 1;
        sample.Y = -2;
        sample.Ex = c.ordinaryEx;
        sample.Ey = c.ordinaryEy;
        plot().Clear();
        plot().DrawVector(sample, clBlue);
        const QImage ordinary = plot().Image().copy();
        ASSERT_GT(count(clBlue), 20);

        sample.Ex = c.ex;
        sample.Ey = c.ey;
        plot().Clear();
        plot().DrawVector(sample, clBlue);
        EXPECT_EQ(plot().Image(), ordinary);
    }
}

TEST_F(PlotTest, RangesOfZeroDrawAtMostTheArrowAtTheOrigin)
{
    plot().SetWidth(60);
    plot().SetHeight(40);
    ASSERT_EQ(plot().RangeX, 0);
    ASSERT_EQ(plot().RangeY, 0);
    VecCalc->AddPol(3, 0, 0, 1); // outside the picture: its arrow points to -x
    plot().PlotMode = 1;
    plot().Plot(false);
    const int32_t ox = plot().OriginX, oy = plot().OriginY;
    EXPECT_EQ(at(ox, oy), clBlue);
    EXPECT_EQ(at(ox - 17, oy), clBlue);
    EXPECT_EQ(count(clBlue), countIn(clBlue, ox - 18, oy - 3, ox + 1, oy + 4));
}

// ---- lines ----

struct PolylineCase {
    const char* name;
    int points; // along the x axis, one unit apart
};

class Polyline : public PlotTest, public ::testing::WithParamInterface<PolylineCase> {};

TEST_P(Polyline, LineOfNPointsDrawsNMinusOneSegments)
{
    const int n = GetParam().points;
    VecCalc->Pols.Add(new TPol(100, 100, 0, 1)); // a pole for the layer, far outside
    std::vector<Extended> xs, ys;
    for (int k = 0; k < n; ++k) {
        xs.push_back(k);
        ys.push_back(0);
    }
    VecCalc->LinesX = {{xs}};
    VecCalc->LinesY = {{ys}};
    plot().PlotMode = 2;
    plot().Plot(true);
    const int segments = n > 1 ? n - 1 : 0;
    EXPECT_EQ(count(clRed), 35 * segments);
    if (n > 0) {
        EXPECT_NE(at(plot().XToPixel(n - 1), plot().OriginY), clRed) << "the last end pixel";
    }
}

INSTANTIATE_TEST_SUITE_P(Plot, Polyline,
                         ::testing::Values(PolylineCase{"empty", 0}, PolylineCase{"onePoint", 1},
                                           PolylineCase{"twoPoints", 2},
                                           PolylineCase{"fivePoints", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, EverySegmentIsDrawnOnItsOwnAcrossLinesAndPoles)
{
    VecCalc->Pols.Add(new TPol(100, 100, 0, 1));
    // A corner: (0, 0) -> (1, 0) -> (1, 1), then an empty and a one-point line, then a line
    // of a second pole.
    VecCalc->LinesX = {{{0, 1, 1}, {}, {2}}, {{-1, -1}}};
    VecCalc->LinesY = {{{0, 0, 1}, {}, {2}}, {{0, -2}}};
    plot().PlotMode = 2;
    plot().Plot(true);
    const int32_t ox = plot().OriginX, oy = plot().OriginY;
    EXPECT_EQ(count(clRed), 35 + 35 + 70);
    EXPECT_EQ(at(ox + 35, oy), clRed) << "the corner, start of the second segment";
    EXPECT_EQ(at(ox + 35, oy - 35), clBlack) << "the end pixel stays the grid dot";
    EXPECT_EQ(at(ox + 70, oy - 70), clBlack) << "a one-point line draws nothing";
    EXPECT_EQ(at(ox - 35, oy + 69), clRed);
}

// ---- discs ----

TEST_F(PlotTest, DiscOfAPoleAtOneOneFillsItsBox)
{
    VecCalc->AddPol(1, 1, 0, 1);
    plot().Plot(false);
    const int32_t ox = plot().OriginX, oy = plot().OriginY;
    // Ellipse corners (OX + 28, OY - 28) and (OX + 42, OY - 42): columns 28 .. 41 and rows
    // -42 .. -29 from the origin.
    const QImage axes = axesOnly();
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (int32_t y = 0; y < plot().Height(); ++y) {
        for (int32_t x = 0; x < plot().Width(); ++x) {
            if (plot().Image().pixel(x, y) == axes.pixel(x, y))
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    EXPECT_EQ(minX, ox + 28);
    EXPECT_EQ(maxX, ox + 41);
    EXPECT_EQ(minY, oy - 42);
    EXPECT_EQ(maxY, oy - 29);
    EXPECT_EQ(at(ox + 35, oy - 35), clRed) << "filled over the grid dot";
    EXPECT_EQ(at(ox + 28, oy - 35), clBlack) << "outlined in black";
    EXPECT_EQ(at(ox + 41, oy - 35), clBlack);
}

TEST_F(PlotTest, DiscIgnoresZ)
{
    VecCalc->AddPol(1, 1, 0, 1);
    plot().Plot(false);
    const QImage flat = plot().Image();
    VecCalc->Pols[0]->Z = 5;
    plot().Plot(false);
    EXPECT_EQ(plot().Image(), flat);
}

// ---- keeping and retracing lines ----

TEST_F(PlotTest, KeepLinesRedrawsTheSamePicture)
{
    AddExampleScene();
    plot().PlotMode = 3;
    plot().Plot(false);
    const QImage traced = plot().Image();
    EXPECT_GT(count(clRed), 1000);
    plot().Plot(true);
    EXPECT_EQ(plot().Image(), traced);
    plot().Plot(true);
    EXPECT_EQ(plot().Image(), traced);
}

// What other targets get (exports, the screen's device pixels) is the picture as it stands:
// drawn again into a raster of its own it is the same picture, also when it is a draft and
// when the same picture is drawn once more.
TEST_F(PlotTest, ThePictureForOtherTargetsIsThePictureAsItStands)
{
    AddExampleScene();
    VecCalc->AddPol(3, -2, 0, 1.5L);
    plot().PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    for (const bool draft : {false, true, false}) {
        SCOPED_TRACE(draft ? "draft" : "exact");
        draft ? plot().PlotDraft() : plot().Plot(false);
        for (int again = 0; again < 2; ++again) {
            TBitmap copy;
            copy.SetWidth(plot().Width());
            copy.SetHeight(plot().Height());
            TRasterTarget target(copy.Canvas());
            plot().DrawPicture(target);
            EXPECT_EQ(copy.Image(), plot().Image()) << "drawn " << again + 1 << " times";
        }
    }
}

TEST_F(PlotTest, KeepLinesFalseTracesTheLinesOfANewPole)
{
    AddExampleScene();
    plot().PlotMode = 2;
    plot().Plot(false);
    VecCalc->AddPol(5, -4, 0, 1);

    plot().Plot(true);
    ASSERT_EQ(VecCalc->LinesX.size(), 1u) << "kept lines are not traced";
    const QImage kept = plot().Image();
    plot().Plot(false);
    ASSERT_EQ(VecCalc->LinesX.size(), 2u);

    // A point of every new line, half a unit out from the new pole's start circle.
    int redNow = 0, redBefore = 0;
    for (size_t j = 0; j < VecCalc->LinesX[1].size(); ++j) {
        const std::vector<Extended>& lx = VecCalc->LinesX[1][j];
        const std::vector<Extended>& ly = VecCalc->LinesY[1][j];
        ASSERT_GT(lx.size(), 11u);
        const int32_t x = plot().XToPixel(lx[10]), y = plot().YToPixel(ly[10]);
        redNow += at(x, y) == clRed ? 1 : 0;
        redBefore += (kept.pixel(x, y) & 0xFFFFFF) == clRed ? 1 : 0;
    }
    EXPECT_EQ(redNow, plot().LineCount);
    EXPECT_LT(redBefore, plot().LineCount / 3);
}

TEST_F(PlotTest, ResizeMovesTheOriginAndKeepsTheTracedLines)
{
    AddExampleScene();
    plot().PlotMode = 2;
    plot().Plot(false);
    const TLines linesX = VecCalc->LinesX;
    const TLines linesY = VecCalc->LinesY;
    const Extended* storage = VecCalc->LinesX[0][0].data();

    plot().SetHeight(300);
    plot().SetWidth(400);
    EXPECT_EQ(plot().OriginX, 200);
    EXPECT_EQ(plot().OriginY, 150);
    EXPECT_EQ(plot().RangeX, 5);
    EXPECT_EQ(plot().RangeY, 4);
    EXPECT_EQ(plot().PixelToX(200), 0);
    EXPECT_EQ(plot().PixelToY(150), 0);
    // Tracing at the new ranges would end the lines at other bounds.
    EXPECT_EQ(VecCalc->LinesX, linesX);
    EXPECT_EQ(VecCalc->LinesY, linesY);
    EXPECT_EQ(VecCalc->LinesX[0][0].data(), storage);

    EXPECT_GT(countIn(clBlack, 0, 150, 400, 151), 300) << "the x axis at the new middle";
    EXPECT_GT(countIn(clBlack, 200, 0, 201, 300), 200) << "the y axis at the new middle";
    for (size_t j = 0; j < linesX[0].size(); ++j)
        EXPECT_EQ(at(plot().XToPixel(linesX[0][j][10]), plot().YToPixel(linesY[0][j][10])), clRed)
            << "line " << j << " drawn at the new origin";
}

// The lines are outgrown when the layout's ranges exceed those the model's lines were traced
// for, whichever picture traced them, and only while the field-line layer shows them.
TEST_F(PlotTest, LinesAreOutgrownOnlyByLargerRangesWithTheirLayerOn)
{
    EXPECT_FALSE(plot().LinesOutgrown()) << "no layer, no poles";
    plot().PlotMode = PlotFieldLines;
    EXPECT_FALSE(plot().LinesOutgrown()) << "no poles";
    AddExampleScene();
    EXPECT_TRUE(plot().LinesOutgrown()) << "never traced";
    plot().Plot(false);
    ASSERT_EQ(VecCalc->LinesTracedFor.RangeX, 9);
    ASSERT_EQ(VecCalc->LinesTracedFor.RangeY, 6);

    const struct {
        int32_t width, height;
        bool outgrown;
    } sizes[] = {{635, 440, false}, {400, 300, false}, {699, 489, false}, {700, 440, true}, {635, 490, true}, {1600, 1200, true}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        plot().SetWidth(size.width);
        plot().SetHeight(size.height);
        EXPECT_EQ(plot().LinesOutgrown(), size.outgrown);
    }
    plot().PlotMode = PlotVectors;
    EXPECT_FALSE(plot().LinesOutgrown()) << "the layer off";
    plot().PlotMode = PlotFieldLines;
    plot().Plot(false);
    EXPECT_FALSE(plot().LinesOutgrown()) << "traced for the large picture";

    TKoordinatensystem small(300, 400);
    small.PlotMode = PlotFieldLines;
    small.Plot(false);
    EXPECT_TRUE(plot().LinesOutgrown()) << "the model's lines now are those of a smaller picture";
}

// The program's picture draws the model the scene hands it, as a picture made for that model
// does: its lines, arrows, levels and discs, with the global model untouched.
TEST_F(PlotTest, APictureHandedAModelDrawsThatModel)
{
    AddExampleScene();
    TVecCalc other;
    other.Pols.Add(new TPol(0, -2, 0, 1));
    other.Pols.Add(new TPol(3, 2, 0.5L, -2));
    const uint8_t layers = PlotVectors | PlotFieldLines | PlotEquipotentials;

    TKoordinatensystem handed(440, 635);
    handed.SetModel(other);
    handed.PlotMode = layers;
    handed.Plot(false);
    EXPECT_TRUE(VecCalc->LinesX.empty()) << "the global model was traced";
    EXPECT_FALSE(other.LinesX.empty());

    TKoordinatensystem made(440, 635, other);
    made.PlotMode = layers;
    made.Plot(false);
    EXPECT_EQ(handed.Image(), made.Image());
    plot().PlotMode = layers;
    plot().Plot(false);
    EXPECT_NE(handed.Image(), plot().Image()) << "the two scenes must differ for the test to tell";
}

// The picture traces in its own ranges, whichever picture it is; the entry point without
// bounds reads those of the program's picture, and those of the designed picture when there
// is none.
TEST_F(PlotTest, LinesAreTracedInTheRangesOfThePicture)
{
    AddExampleScene();
    const auto tracedIn = [](TTraceBounds bounds) {
        VecCalc->TraceFieldLines(30, 0.2L, bounds);
        return VecCalc->LinesX;
    };
    const TLines designed = tracedIn({9, 6});
    const TLines smaller = tracedIn({5, 4});
    ASSERT_NE(designed, smaller) << "the two regions must end the lines at other places";

    plot().PlotMode = 2;
    plot().Plot(false);
    EXPECT_EQ(VecCalc->LinesX, designed) << "the program's picture";
    VecCalc->TraceFieldLines(30, 0.2L);
    EXPECT_EQ(VecCalc->LinesX, designed) << "the entry point without bounds";

    TKoordinatensystem other(300, 400);
    ASSERT_EQ(other.RangeX, 5);
    ASSERT_EQ(other.RangeY, 4);
    other.PlotMode = 2;
    other.Plot(false);
    EXPECT_EQ(VecCalc->LinesX, smaller) << "a picture that is not the program's";

    plot().SetHeight(300);
    plot().SetWidth(400);
    VecCalc->TraceFieldLines(30, 0.2L);
    EXPECT_EQ(VecCalc->LinesX, smaller) << "the entry point after the program's picture was resized";

    TKoordinatensystem* const program = Koordinatensystem;
    Koordinatensystem = nullptr;
    VecCalc->TraceFieldLines(30, 0.2L);
    Koordinatensystem = program;
    EXPECT_EQ(VecCalc->LinesX, designed) << "the entry point without a picture";
}

// A trace that fails leaves the picture as it is without the line layer, and the error goes on
// to the caller.
TEST_F(PlotTest, AFailingTraceFinishesThePictureWithoutLines)
{
    AddExampleScene();
    plot().PlotMode = 1;
    plot().Plot(false);
    const QImage withoutLines = plot().Image();

    SetTraceFaultHook([](TTraceStep step) {
        if (step == TTraceStep::GrowLine)
            throw std::bad_alloc();
    });
    plot().PlotMode = 3;
    EXPECT_THROW(plot().Plot(false), TFieldLinesMemoryError);
    SetTraceFaultHook({});
    EXPECT_TRUE(VecCalc->LinesX.empty());
    EXPECT_EQ(plot().Image(), withoutLines);

    plot().Plot(false);
    EXPECT_GT(count(clRed), 1000) << "the next redraw draws the lines";
}

} // namespace
