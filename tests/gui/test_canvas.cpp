// The canvas at its off-by-one edges: every test fills the picture with a sentinel colour,
// draws, and probes the pixels just inside and just outside what should have been drawn.

#include "platform/gui/Bitmap.h"

#include "support/gui_environment.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Both ends of the coordinate range serve as coordinates below. The span between them is
// 4294967295, which no int32_t holds, so they also put the arithmetic on differences to the test.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A pixel still in this colour counts as untouched, so no test may draw with it: such drawing
// would go unnoticed.
constexpr TColor kSentinel = 0x123456;
constexpr TColor kGreen = 0x00FF00;

// The text tests need fonts: this program runs with a QGuiApplication.
[[maybe_unused]] const auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment("test_gui"));

// A bitmap of the given size, filled with the sentinel.
class TPicture {
public:
    // The fill has to follow both size calls, because growing a bitmap adds white pixels. It
    // writes the sentinel's bits straight into the image with an opaque alpha byte, so the
    // comparisons in at() rely on Pixels() giving back the same low 24 bits.
    TPicture(int32_t width, int32_t height)
    {
        bitmap.SetWidth(width);
        bitmap.SetHeight(height);
        bitmap.MutableImage().fill(0xFF000000u | kSentinel);
    }

    TCanvas& canvas() { return bitmap.Canvas(); }
    // Outside the picture this gives clInvalid, which is not the sentinel either. Tests that look
    // at neighbours of border pixels must handle both values.
    TColor at(int32_t x, int32_t y) { return bitmap.Canvas().Pixels(x, y); }

    // The pixels that are not the sentinel, as "x,y" in row order, for readable failures.
    std::vector<std::string> drawn()
    {
        // The order is part of the result: rows from the top, each from the left. Tests compare
        // the whole list, so expected lists must be written in that order too.
        std::vector<std::string> result;
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < bitmap.Width(); ++x)
                if (at(x, y) != kSentinel)
                    result.push_back(std::to_string(x) + "," + std::to_string(y));
        return result;
    }

    // Counts over the whole picture. Together with probes of the expected pixels, the total shows
    // that no stray pixel of that colour lies elsewhere.
    int countOf(TColor colour)
    {
        int n = 0;
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < bitmap.Width(); ++x)
                n += at(x, y) == colour ? 1 : 0;
        return n;
    }

    TBitmap bitmap;
};

// ---- lines ----

struct LineCase {
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    int32_t x0, y0, x1, y1;
};

class LineShape : public ::testing::TestWithParam<LineCase> {};

// A line sets exactly max(|dx|, |dy|) pixels: its start, one per step along the major axis,
// each within half a pixel of the ideal line, and never its end pixel. The pen ends there.
TEST_P(LineShape, StepsAlongTheMajorAxisAndLeavesOutTheEnd)
{
    const LineCase c = GetParam();
    TPicture picture(40, 30);
    picture.canvas().Pen.Color = clRed;
    picture.canvas().MoveTo(c.x0, c.y0);
    picture.canvas().LineTo(c.x1, c.y1);

    // The differences are signed, and the sign gives the direction of travel. For "shallow", (0,0)
    // to (37,5), they are 37 and 5, so 37 pixels are expected.
    const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(picture.countOf(clRed), steps);
    EXPECT_EQ(picture.canvas().PenPos(), QPoint(c.x1, c.y1));
    // The "point" case has no steps: its start is also its left-out end, so the start probe below
    // would fail and t would have no divisor.
    if (steps == 0)
        return;
    EXPECT_EQ(picture.at(c.x0, c.y0), clRed) << "start pixel";
    EXPECT_EQ(picture.at(c.x1, c.y1), kSentinel) << "end pixel";
    // On a tie, as in the two diagonals, x counts as the major axis. Either choice would do there,
    // since both coordinates change at every step.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    for (int i = 0; i < steps; ++i) {
        // For "shallow" at step 4, the ideal row is 4 / 37 * 5 = 0.54. Row 1 is 0.46 away and
        // passes, while row 0 is 0.54 away and would fail.
        const double t = double(i) / steps;
        // u runs along the major axis and v across it. For "steep", (30,29) to (27,2), step 9
        // looks at row 29 - 9 = 20, where the ideal column is 30 - 3 / 3 = 29.
        const int u = xMajor ? c.x0 + (dx > 0 ? i : -i) : c.y0 + (dy > 0 ? i : -i);
        const double ideal = xMajor ? c.y0 + t * dy : c.x0 + t * dx;
        int found = 0;
        // Scans the full column or row of the 40 x 30 picture, not just the surroundings of the
        // ideal line, so that a second red pixel anywhere in it is found.
        for (int v = 0; v < (xMajor ? 30 : 40); ++v) {
            const TColor colour = xMajor ? picture.at(u, v) : picture.at(v, u);
            if (colour == clRed) {
                ++found;
                EXPECT_LE(std::abs(v - ideal), 0.5) << "step " << i;
            }
        }
        EXPECT_EQ(found, 1) << "step " << i;
    }
}

// The coordinates must stay within 40 x 30, since the test probes both ends. "toLastColumnAndRow"
// ends on the very last pixel, (39,29), which must stay unset while (38,28) is drawn.
INSTANTIATE_TEST_SUITE_P(Canvas, LineShape,
                         ::testing::Values(LineCase{"right", 2, 3, 7, 3},
                                           LineCase{"left", 7, 3, 2, 3},
                                           LineCase{"down", 5, 1, 5, 20},
                                           LineCase{"up", 5, 20, 5, 1},
                                           LineCase{"diagonal", 1, 1, 11, 11},
                                           LineCase{"antidiagonal", 11, 1, 1, 11},
                                           LineCase{"shallow", 0, 0, 37, 5},
                                           LineCase{"steep", 30, 29, 27, 2},
                                           LineCase{"oneStep", 4, 4, 5, 5},
                                           LineCase{"point", 9, 9, 9, 9},
                                           LineCase{"toLastColumnAndRow", 20, 10, 39, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

// A primitive drawn with part of it outside a small picture must set exactly the pixels that
// the same primitive sets in a large picture that holds all of it.
struct ClipCase {
    const char* name;
    // Draws one primitive from two corner points. The test sets pen and brush beforehand, and
    // calls this once per picture with shifted coordinates, so it must not depend on anything but
    // its arguments and the canvas.
    std::function<void(TCanvas&, int32_t, int32_t, int32_t, int32_t)> draw;
};

class ClippedDrawing : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippedDrawing, MatchesTheUnclippedDrawing)
{
    constexpr int32_t kSmallW = 23, kSmallH = 17;
    // Shifting by 100 turns coordinates of -80 .. 100 into 20 .. 200, which fit the 300 x 300
    // picture. The small picture then corresponds to columns 100 .. 122 and rows 100 .. 116 of the
    // large one.
    constexpr int32_t kOffset = 100; // the small picture's place inside the large one
    // The fixed seed gives the same 300 shapes on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    const auto coordinate = [&] { return int32_t(random() % 181) - 80; }; // -80 .. 100
    for (int n = 0; n < 300; ++n) {
        // Separate declarators are initialised from left to right, which keeps the sequence of
        // random numbers defined. Calls placed directly in an argument list could be evaluated in
        // any order.
        const int32_t x1 = coordinate(), y1 = coordinate(), x2 = coordinate(),
                      y2 = coordinate();
        // New pictures for each shape keep earlier drawing from covering a difference.
        TPicture small(kSmallW, kSmallH);
        TPicture large(300, 300);
        for (TPicture* p : {&small, &large}) {
            // Outline and filling get different colours, so a clipped shape that shows its outline
            // along the picture's border, where the filling should be, does not match.
            p->canvas().Pen.Color = clRed;
            p->canvas().Brush.Color = kGreen;
        }
        GetParam().draw(small.canvas(), x1, y1, x2, y2);
        GetParam().draw(large.canvas(), x1 + kOffset, y1 + kOffset, x2 + kOffset, y2 + kOffset);
        // The assertion ends the test at the first differing pixel, and its message names the
        // corners needed to draw that shape again.
        for (int32_t y = 0; y < kSmallH; ++y)
            for (int32_t x = 0; x < kSmallW; ++x)
                ASSERT_EQ(small.at(x, y), large.at(x + kOffset, y + kOffset))
                    << "pixel " << x << "," << y << " of (" << x1 << "," << y1 << ")-(" << x2
                    << "," << y2 << ")";
    }
}

// The random corners come in any order, so the rectangle and ellipse cases also cover swapped
// corners, and the line case covers all directions.
INSTANTIATE_TEST_SUITE_P(
    Canvas, ClippedDrawing,
    ::testing::Values(ClipCase{"line",
                               [](TCanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                                   c.MoveTo(x1, y1);
                                   c.LineTo(x2, y2);
                               }},
                      ClipCase{"rectangle",
                               [](TCanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                                   c.Rectangle(x1, y1, x2, y2);
                               }},
                      ClipCase{"ellipse",
                               [](TCanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                                   c.Ellipse(x1, y1, x2, y2);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasLine, FarOutLinesDrawOnlyTheirPartInThePicture)
{
    {
        // The distance along each axis is 4000000000, more than int32_t holds. The picture has 12
        // rows, so the visible part ends at (11,11) although there are 20 columns.
        SCOPED_TRACE("the diagonal from -2e9 to 2e9 sets (i, i)");
        TPicture picture(20, 12);
        picture.canvas().MoveTo(-2000000000, -2000000000);
        picture.canvas().LineTo(2000000000, 2000000000);
        std::vector<std::string> expected;
        for (int i = 0; i < 12; ++i)
            expected.push_back(std::to_string(i) + "," + std::to_string(i));
        EXPECT_EQ(picture.drawn(), expected);
    }
    {
        SCOPED_TRACE("a row from INT32_MIN to INT32_MAX fills its row");
        TPicture picture(20, 12);
        // Both ends lie outside the picture, so the rule that leaves out the end pixel removes
        // nothing visible and all 20 columns are set.
        picture.canvas().MoveTo(kMin, 5);
        picture.canvas().LineTo(kMax, 5);
        EXPECT_EQ(picture.countOf(clBlack), 20);
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(picture.at(x, 5), clBlack);
        // Clipping limits the pixels, not the pen: it moves to the requested end even when that is
        // far outside.
        EXPECT_EQ(picture.canvas().PenPos(), QPoint(kMax, 5));
    }
    {
        SCOPED_TRACE("a steep line across the whole int32 range sets one pixel per row");
        TPicture picture(20, 12);
        // The ideal line crosses from column 0 to column 1 at y = -0.5, halfway along. At row 0 it
        // is a hair past x = 0.5, so the test accepts either column but wants exactly one pixel in
        // the row.
        picture.canvas().MoveTo(0, kMin);
        picture.canvas().LineTo(1, kMax);
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(int(picture.at(0, y) == clBlack) + int(picture.at(1, y) == clBlack), 1)
                << "row " << y;
        EXPECT_EQ(picture.countOf(clBlack), 12);
    }
    {
        // The first four lines run along row -1, row 12, column -1 and column 20, the nearest ones
        // outside a 20 x 12 picture. The fifth stays in the two topmost rows of the coordinate
        // range.
        SCOPED_TRACE("lines just outside every border set nothing");
        TPicture picture(20, 12);
        TCanvas& c = picture.canvas();
        c.MoveTo(kMin, -1);
        c.LineTo(kMax, -1);
        c.MoveTo(kMin, 12);
        c.LineTo(kMax, 12);
        c.MoveTo(-1, kMin);
        c.LineTo(-1, kMax);
        c.MoveTo(20, kMax);
        c.LineTo(20, kMin);
        c.MoveTo(kMin, kMin);
        c.LineTo(kMax, kMin + 1);
        // Diagonals with x + y = -1 all along pass the top-left corner on the outside.
        c.MoveTo(kMin / 2, -(kMin / 2) - 1);
        // kMin / 2 is -1073741824 and its partner is 1073741823, which add up to -1. Halving first
        // matters, because the negation of kMin itself does not fit in int32_t.
        c.LineTo(-(kMin / 2) - 1, kMin / 2);
        // The same diagonal with small numbers: it goes through (-1,0) and (0,-1), the pixels
        // beside the corner (0,0).
        c.MoveTo(-5, 4);
        c.LineTo(4, -5);
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(picture.drawn().empty()) << picture.drawn().front();
    }
}

TEST(CanvasLine, EmptyPictureTakesAnyLine)
{
    // No size is set, so there is no pixel to draw on or to read. The pen position is still kept,
    // as the next checks show.
    TBitmap empty;
    empty.Canvas().MoveTo(kMin, kMin);
    empty.Canvas().LineTo(kMax, kMax);
    EXPECT_EQ(empty.Canvas().PenPos(), QPoint(kMax, kMax));
    EXPECT_EQ(empty.Canvas().Pixels(0, 0), clInvalid);
}

// ---- rectangles and ellipses ----

TEST(CanvasRectangle, OutlinesWithThePenAndFillsWithTheBrushLeavingOutRightAndBottom)
{
    // Both corner orders must give the same picture: the corners are sorted before the right and
    // bottom edges are left out, so columns 3 .. 9 and rows 2 .. 7 are drawn either way.
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "corners swapped" : "corners in order");
        TPicture picture(20, 15);
        TCanvas& c = picture.canvas();
        c.Pen.Color = clRed;
        c.Brush.Color = kGreen;
        if (swapped)
            c.Rectangle(10, 8, 3, 2);
        else
            c.Rectangle(3, 2, 10, 8);
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 3 && x < 10 && y >= 2 && y < 8;
                // The last drawn column is 9 and the last row is 7, since 10 and 8 are excluded.
                // Of the 7 x 6 = 42 pixels, 22 form the outline and 5 x 4 = 20 the filling.
                const bool border = inside && (x == 3 || x == 9 || y == 2 || y == 7);
                const TColor expected = border ? clRed : inside ? kGreen
                                                                : kSentinel;
                ASSERT_EQ(picture.at(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(CanvasRectangle, DegenerateAndHugeRectangles)
{
    {
        TPicture picture(10, 10);
        // The right edge is excluded, so equal left and right edges leave no column at all, not a
        // line one pixel wide.
        picture.canvas().Rectangle(2, 2, 2, 8);
        picture.canvas().Rectangle(2, 5, 8, 5);
        EXPECT_TRUE(picture.drawn().empty()) << "zero width or height draws nothing";
    }
    {
        TPicture picture(10, 10);
        picture.canvas().Pen.Color = clRed;
        // Column 4 is the left and the right border at once, which leaves no room for the brush.
        picture.canvas().Rectangle(4, 1, 5, 4);
        EXPECT_EQ(picture.drawn(), (std::vector<std::string>{"4,1", "4,2", "4,3"}))
            << "one column wide: all outline";
    }
    {
        TPicture picture(10, 10);
        picture.canvas().Pen.Color = clRed;
        picture.canvas().Brush.Color = kGreen;
        // The outline would lie on row and column kMin and kMax - 1. The box is 4294967295 pixels
        // wide and high, so its size cannot be held in int32_t.
        picture.canvas().Rectangle(kMin, kMin, kMax, kMax);
        EXPECT_EQ(picture.countOf(kGreen), 100) << "the outline lies outside the picture";
    }
}

struct EllipseCase {
    const char* name;
    // Two opposite corners in any order. The larger coordinate of each pair is excluded.
    int32_t x1, y1, x2, y2;
};

class EllipseShape : public ::testing::TestWithParam<EllipseCase> {};

// The ellipse fills its box [x1, x2) x [y1, y2) touching every side, is symmetric about the
// box's centre lines, and its outline is exactly the pixels with a neighbour outside it.
TEST_P(EllipseShape, FillsItsBoxAndOutlinesItsBorderPixels)
{
    const EllipseCase c = GetParam();
    TPicture picture(40, 40);
    TCanvas& canvas = picture.canvas();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clRed;
    canvas.Ellipse(c.x1, c.y1, c.x2, c.y2);
    // Sorts the corners as the canvas has to, so that "cornersSwapped" is held to the same box as
    // "poleDisc".
    const int32_t left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
    const int32_t top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
    // A position outside the picture counts as outside the ellipse. "toTheLastRowAndColumn" needs
    // this: the right neighbour of column 39 reads as clInvalid, and the pixel must still be seen
    // as border.
    const auto inside = [&](int32_t x, int32_t y) {
        const TColor colour = picture.at(x, y);
        return colour != kSentinel && colour != clInvalid;
    };

    // The starting values lie beyond the 40 x 40 picture, so the first drawn pixel replaces them.
    // If nothing is drawn they remain, and the box checks at the end fail.
    int minX = 99, maxX = -1, minY = 99, maxY = -1, filled = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            if (!inside(x, y))
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // The mirror of a column is taken within the half-open box. For "poleDisc", from 5 to
            // 19, column 5 maps to 5 + 19 - 1 - 5 = 18, the last drawn one.
            EXPECT_TRUE(inside(left + right - 1 - x, y)) << "mirrored " << x << "," << y;
            EXPECT_TRUE(inside(x, top + bottom - 1 - y)) << "mirrored " << x << "," << y;
            // Only the four direct neighbours count. A pixel that touches the outside just at a
            // corner belongs to the filling.
            const bool border = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            EXPECT_EQ(picture.at(x, y), border ? clBlack : clRed) << x << "," << y;
            filled += border ? 0 : 1;
        }
    }
    EXPECT_EQ(minX, left);
    EXPECT_EQ(maxX, right - 1);
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, bottom - 1);
    // In a box one or two pixels wide or high, each pixel has a neighbour outside, so there is
    // nothing to fill. From 3 x 3 on, at least the centre must show the brush.
    if (right - left > 2 && bottom - top > 2) {
        EXPECT_GT(filled, 0);
    }
}

// A click hits the ellipse exactly where it was drawn: every pixel of the picture, the ones
// just beside the outline included.
TEST_P(EllipseShape, CoversExactlyThePixelsItDraws)
{
    // Pen and brush keep their defaults, because only drawn or not drawn matters here. The corners
    // go unsorted to both Ellipse and EllipseCovers, so "cornersSwapped" checks that the two agree
    // on order as well.
    const EllipseCase c = GetParam();
    TPicture picture(40, 40);
    picture.canvas().Ellipse(c.x1, c.y1, c.x2, c.y2);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
            EXPECT_EQ(EllipseCovers(c.x1, c.y1, c.x2, c.y2, x, y), picture.at(x, y) != kSentinel)
                << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, EllipseShape,
    ::testing::Values(EllipseCase{"poleDisc", 5, 8, 19, 22}, // 14 x 14, as at the default scale
                      EllipseCase{"cornersSwapped", 19, 22, 5, 8},
                      EllipseCase{"flat", 3, 10, 33, 16}, EllipseCase{"tall", 10, 2, 15, 23},
                      EllipseCase{"onePixel", 7, 7, 8, 8}, EllipseCase{"twoByTwo", 7, 7, 9, 9},
                      EllipseCase{"threeByThree", 7, 7, 10, 10},
                      EllipseCase{"toTheLastRowAndColumn", 20, 25, 40, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasEllipse, FarOutEllipsesAreFastAndClipped)
{
    TPicture picture(16, 16);
    picture.canvas().Pen.Color = clRed;
    picture.canvas().Brush.Color = kGreen;
    // The box has 4294967295 rows, of which the picture shows 16. No time is measured here, so a
    // walk over the whole box would show only as a test that does not finish in reasonable time.
    picture.canvas().Ellipse(kMin, kMin, kMax, kMax);
    EXPECT_EQ(picture.countOf(kGreen), 256) << "the picture lies deep inside the ellipse";

    TPicture outside(16, 16);
    // In turn: a box at the far right, a five-column strip at the far left, a box whose first
    // column is 16, just past the picture, and one whose last row is -1, since its bottom 0 is
    // excluded.
    outside.canvas().Ellipse(kMax - 10, 0, kMax, 10);
    outside.canvas().Ellipse(kMin, kMin, kMin + 5, kMax);
    outside.canvas().Ellipse(16, 0, 30, 16);
    outside.canvas().Ellipse(0, -14, 16, 0);
    EXPECT_TRUE(outside.drawn().empty()) << outside.drawn().front();

    TPicture degenerate(16, 16);
    // Zero width, then zero height: like the rectangle, the ellipse has no pixels then.
    degenerate.canvas().Ellipse(3, 3, 3, 12);
    degenerate.canvas().Ellipse(3, 3, 12, 3);
    EXPECT_TRUE(degenerate.drawn().empty());
}

// ---- single pixels ----

TEST(CanvasPixels, SetsAndReadsOnlyInsideThePicture)
{
    TPicture picture(7, 5);
    TCanvas& c = picture.canvas();
    c.SetPixel(0, 0, clRed);
    c.SetPixel(6, 4, clBlue); // last column and last row
    // Some points leave the picture in one coordinate only, such as (kMin,2) with a valid row and
    // (3,kMax) with a valid column, so both coordinates have to be checked.
    for (const QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(7, 4), QPoint(6, 5),
                           QPoint(kMin, kMin), QPoint(kMax, kMax), QPoint(kMin, 2),
                           QPoint(3, kMax)}) {
        c.SetPixel(p.x(), p.y(), clBlack);
        EXPECT_EQ(c.Pixels(p.x(), p.y()), clInvalid) << p.x() << "," << p.y();
    }
    // Shows that none of the black writes above ended up in some other pixel of the picture.
    EXPECT_EQ(picture.drawn(), (std::vector<std::string>{"0,0", "6,4"}));
    EXPECT_EQ(c.Pixels(0, 0), clRed);
    EXPECT_EQ(c.Pixels(6, 4), clBlue);
}

// ---- text ----

class CanvasText : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no font is touched without the
    // application object.
    void SetUp() override
    {
        ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr)
            << "text needs a QGuiApplication";
    }
};

TEST_F(CanvasText, DefaultFontIsLiberationSansOfHeightMinus11)
{
    TBitmap bitmap;
    // The height is negative while the font's pixel size is its absolute value: -11 here goes with
    // 11 below.
    EXPECT_EQ(bitmap.Canvas().Font.Height, -11);
    const QFont font = TCanvas::LabelFont();
    EXPECT_EQ(font.pixelSize(), 11);
    // QFontInfo describes the font that was actually matched. QFont::family() would repeat the
    // requested name even if another font had taken its place.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"))
        << "fonts-liberation is missing; scripts/setup.sh installs it";
}

TEST_F(CanvasText, PaintsAnOpaqueCellAndLeavesThePenAtItsRightEnd)
{
    const QString text = QStringLiteral("-12");
    const QFontMetrics metrics(TCanvas::LabelFont());
    // The expected cell is measured with the label font itself rather than written as numbers, so
    // the checks hold only if the canvas draws with that same font.
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    ASSERT_GT(w, 0);
    TPicture picture(60, 30);
    TCanvas& c = picture.canvas();
    c.Brush.Color = kGreen;
    c.Font.Color = clBlue;
    // Puts the pen somewhere else first, so its later position can only come from the coordinates
    // given to TextOut.
    c.MoveTo(1, 1);
    c.TextOut(10, 5, text);

    EXPECT_EQ(c.PenPos(), QPoint(10 + w, 5));
    EXPECT_EQ(c.TextWidth(text), w);
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            // The cell is half-open like the other shapes: w columns from 10 and h rows from 5,
            // with the pen stopping at the first column after it.
            const bool inCell = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
            const TColor colour = picture.at(x, y);
            if (!inCell) {
                ASSERT_EQ(colour, kSentinel) << "outside the cell at " << x << "," << y;
                continue;
            }
            ASSERT_TRUE(colour == kGreen || colour == clBlue)
                << "a cell pixel is brush or font colour, no blend: " << x << "," << y;
            ink += colour == clBlue ? 1 : 0;
        }
    }
    // A cell filled with the brush alone would pass the checks in the loop, so some pixels must
    // have the font colour.
    EXPECT_GT(ink, 5) << "the text itself shows";
}

// Text in white on white measures its width and leaves exactly its cell white: no glyph, no
// blended edge, nothing outside the cell.
TEST_F(CanvasText, WhiteOnWhiteMeasuresTheWidth)
{
    const QString text = QStringLiteral("-9");
    const QFontMetrics metrics(TCanvas::LabelFont());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    TPicture picture(40, 20);
    TCanvas& c = picture.canvas();
    c.Brush.Color = clWhite;
    c.Font.Color = clWhite;
    c.TextOut(3, 2, text);
    // The pen moves by the text's width even when no glyph can be seen, so a caller can measure
    // text by drawing it and reading the pen.
    EXPECT_EQ(c.PenPos(), QPoint(3 + w, 2));
    EXPECT_EQ(c.TextWidth(text), w);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inCell = x >= 3 && x < 3 + w && y >= 2 && y < 2 + h;
            ASSERT_EQ(picture.at(x, y), inCell ? clWhite : kSentinel) << x << "," << y;
        }
    }
}

TEST_F(CanvasText, ClipsAtTheBorderAndSurvivesFarOutCorners)
{
    const QString text = QStringLiteral("88");
    const QFontMetrics metrics(TCanvas::LabelFont());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    TPicture picture(20, 8);
    TCanvas& c = picture.canvas();
    c.Brush.Color = kGreen;
    // About half of the cell hangs over the right border. If w were 12, the cell would start at
    // column 14 and show its first 6 columns, in rows 5 .. 7.
    const int left = 20 - w / 2;
    c.TextOut(left, 5, text); // only the top-left part of the cell lies in the picture
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inCell = x >= left && y >= 5;
            const TColor colour = picture.at(x, y);
            // The cell needs no right or bottom limit here, as the picture ends first. Black is
            // accepted because the font colour was left at its default.
            EXPECT_EQ(colour == kGreen || colour == clBlack, inCell) << x << "," << y;
        }
    }

    TPicture far(20, 8);
    TCanvas& f = far.canvas();
    // Adding the width to kMax would overflow, so the pen is held at the largest value. At kMin
    // the same sum fits and is exact.
    f.TextOut(kMax, 0, text);
    EXPECT_EQ(f.PenPos(), QPoint(kMax, 0)) << "the pen stops at the largest column";
    f.TextOut(kMin, kMin, text);
    EXPECT_EQ(f.PenPos(), QPoint(kMin + w, kMin));
    f.TextOut(-w, 0, text); // ends just left of the picture
    f.TextOut(0, -h, text); // ends just above it
    f.TextOut(20, 0, text); // starts just right of it
    f.TextOut(0, 8, text);  // starts just below it
    EXPECT_TRUE(far.drawn().empty()) << far.drawn().front();
}

// ---- the bitmap's size ----

TEST(BitmapSize, ResizingKeepsTheContentThatStillFitsAndAddsWhite)
{
    TPicture picture(4, 3);
    picture.canvas().SetPixel(1, 1, clRed);
    picture.canvas().SetPixel(3, 2, clBlue);
    // From 4 x 3 to 6 x 2: columns 4 and 5 are new, and row 2 with its blue pixel is cut off.
    picture.bitmap.SetWidth(6);
    picture.bitmap.SetHeight(2);
    EXPECT_EQ(picture.bitmap.Width(), 6);
    EXPECT_EQ(picture.bitmap.Height(), 2);
    EXPECT_EQ(picture.at(1, 1), clRed);
    EXPECT_EQ(picture.at(0, 0), kSentinel);
    EXPECT_EQ(picture.at(4, 0), clWhite) << "new columns are white";
    EXPECT_EQ(picture.at(3, 2), clInvalid) << "the cut row is gone";

    // A negative height is taken as 0. The image is then null, and the three drawing calls that
    // follow must cope with having no pixels.
    picture.bitmap.SetHeight(-5);
    EXPECT_EQ(picture.bitmap.Height(), 0);
    EXPECT_TRUE(picture.bitmap.Image().isNull());
    picture.canvas().Rectangle(0, 0, 6, 6);
    picture.canvas().Ellipse(0, 0, 6, 6);
    picture.canvas().TextOut(0, 0, QStringLiteral("1"));
    // The width of 6 has survived, so (1,1) exists again, but its red pixel was lost when the
    // height became 0.
    picture.bitmap.SetHeight(3);
    EXPECT_EQ(picture.at(1, 1), clWhite) << "an empty picture keeps nothing";
}

// QImage leaves the pixels of a new image uninitialised, so the white seen here has to be painted
// by the bitmap when it gets its size.
TEST(BitmapSize, StartsWhite)
{
    TBitmap bitmap;
    bitmap.SetWidth(5);
    bitmap.SetHeight(4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(bitmap.Canvas().Pixels(x, y), clWhite);
}

} // namespace
