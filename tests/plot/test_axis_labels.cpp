// The axes' number labels where the edge or their neighbours would spoil them: moved inside
// the picture, and only every k-th integer labelled when zoomed out.

#include "plot_fixture.h"

#include "plot/AxisLabels.h"
#include "plot/PictureLayers.h"

#include <QFontMetrics>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(LabelStride, TheSmallestOfOneTwoFiveTimesAPowerOfTenThatLeavesTheGap)
{
    struct Case {
        const char* name;
        int32_t scale, extent, gap;
        int32_t stride;
    };
    const Case cases[] = {
        {"room to spare", 35, 11, 6, 1},
        {"exactly the gap", 17, 11, 6, 1},
        {"a pixel short", 16, 11, 6, 2},
        {"two", 12, 12, 6, 2},
        {"five", 5, 17, 6, 5},
        {"ten", 3, 17, 6, 10},
        {"twenty", 2, 23, 6, 20},
        {"fifty", 1, 23, 6, 50},
        {"a hundred", 1, 90, 6, 100},
        {"no font: nothing to keep apart", 1, 0, 0, 1},
        {"a scale below one counts as one", 0, 23, 6, 50},
        {"a huge scale", 2147483647, 30, 6, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelStride(c.scale, c.extent, c.gap), c.stride) << c.name;
}

TEST(KeptInside, MovesALabelByTheAmountTheEdgeWouldCut)
{
    EXPECT_EQ(KeptInside(-3, 11, 635), 0);
    EXPECT_EQ(KeptInside(0, 11, 635), 0);
    EXPECT_EQ(KeptInside(300, 11, 635), 300);
    EXPECT_EQ(KeptInside(624, 11, 635), 624) << "ends at the last column";
    EXPECT_EQ(KeptInside(629, 11, 635), 624);
    EXPECT_EQ(KeptInside(-5, 20, 10), -5) << "longer than the picture: as it was";
}

// Records what the axes draw.
class TAxesRecorder : public TPictureSink {
public:
    void Rect(const TPictureRect&) override {}
    void Line(const TPictureLine&) override { ++lines; }
    void Disc(const TPictureDisc&) override {}
    void Dot(const TPictureDot&) override { ++dots; }
    void Text(const TPictureText& text) override { texts.push_back(text); }

    int lines = 0;
    int dots = 0;
    std::vector<TPictureText> texts;
};

class AxisLabelTest : public PlotTest {
protected:
    TAxesRecorder Axes(int32_t scale)
    {
        plot().Scale = scale;
        plot().UpdateLayout();
        TAxesRecorder recorder;
        EmitAxes(plot().Mapping(), {5, 3, 5, plot().RangeX, plot().RangeY}, plot().Canvas(), recorder);
        return recorder;
    }
};

// At every scale the labels stand on multiples of the same k, the smallest that keeps a digit's
// width between neighbours, wholly inside the picture; the ticks and dots stay on every integer.
TEST_F(AxisLabelTest, ZoomedOutOnlyEveryKthIntegerIsLabelledWithADigitsGap)
{
    const QFontMetrics metrics(TCanvas::LabelFont());
    const int32_t digit = metrics.horizontalAdvance(QStringLiteral("0"));
    const int32_t strides[] = {1, 2, 5, 10, 20, 50, 100};
    struct Case {
        int32_t scale;
        bool everyInteger;
    };
    for (const Case c : {Case{1, false}, Case{5, false}, Case{35, true}, Case{100, true}}) {
        SCOPED_TRACE("Scale " + std::to_string(c.scale));
        const TAxesRecorder axes = Axes(c.scale);
        const int32_t ox = plot().OriginX;
        const int32_t oy = plot().OriginY;
        const int32_t n = ox / c.scale;
        const int32_t m = oy / c.scale;
        EXPECT_EQ(axes.lines, 2 + 2 * n + 2 * m) << "a tick on every integer";
        EXPECT_EQ(axes.dots, 4 * plot().RangeX * plot().RangeY) << "a dot on every grid point";

        std::vector<TPictureText> xs;
        std::vector<int32_t> xValues;
        std::vector<int32_t> yValues;
        for (const TPictureText& text : axes.texts) {
            EXPECT_GE(text.X, 0) << text.Text.toStdString();
            EXPECT_LE(text.X + text.CellWidth, plot().Width()) << text.Text.toStdString();
            EXPECT_GE(text.Y, 0) << text.Text.toStdString();
            EXPECT_LE(text.Y + text.CellHeight, plot().Height()) << text.Text.toStdString();
            if (text.Y == oy + 5) {
                xs.push_back(text);
                xValues.push_back(text.Text.toInt());
            } else {
                yValues.push_back(text.Text.toInt());
            }
        }
        std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_GE(xs[i].X - (xs[i - 1].X + xs[i - 1].CellWidth), digit)
                << xs[i - 1].Text.toStdString() << " and " << xs[i].Text.toStdString();

        // The labelled values: the multiples of one k within the range, on both sides.
        std::sort(xValues.begin(), xValues.end());
        ASSERT_FALSE(xValues.empty());
        const int32_t k = xValues.back() > 0 ? xValues[xValues.size() / 2] : 0;
        EXPECT_NE(std::find(std::begin(strides), std::end(strides), k), std::end(strides)) << "k = " << k;
        std::vector<int32_t> expected;
        for (int32_t i = n / k * k; i >= k; i -= k)
            expected.push_back(-i);
        for (int32_t i = k; i <= n; i += k)
            expected.push_back(i);
        EXPECT_EQ(xValues, expected);
        EXPECT_EQ(k == 1, c.everyInteger);
        if (k > 1) {
            // The next smaller k would have let the widest labels, those at the ends, touch.
            const int32_t smaller = *(std::find(std::begin(strides), std::end(strides), k) - 1);
            const int32_t widest = metrics.horizontalAdvance(QString::number(-(n / smaller * smaller)));
            EXPECT_LT(smaller * c.scale - widest, digit) << "k " << smaller << " would do";
        }
        // The y labels are spaced by the same rule, vertically.
        std::sort(yValues.begin(), yValues.end());
        ASSERT_FALSE(yValues.empty());
        const int32_t ky = LabelStride(c.scale, metrics.height(), digit);
        for (int32_t value : yValues)
            EXPECT_EQ(value % ky, 0) << value;
        EXPECT_EQ(yValues.back(), m / ky * ky);
    }
}

// The labels that would reach over an edge stand at it instead, whole; the others keep the
// specified place, centred under their ticks.
TEST_F(AxisLabelTest, OnlyTheLabelsAtTheEdgesMove)
{
    const QFontMetrics metrics(TCanvas::LabelFont());
    const TAxesRecorder axes = Axes(35);
    int moved = 0;
    for (const TPictureText& text : axes.texts) {
        if (text.Y != plot().OriginY + 5)
            continue;
        const int32_t value = text.Text.toInt();
        const int32_t centred = plot().OriginX + 35 * value - metrics.horizontalAdvance(text.Text) / 2;
        if (centred < 0) {
            EXPECT_EQ(text.X, 0) << text.Text.toStdString();
            ++moved;
        } else {
            EXPECT_EQ(text.X, centred) << text.Text.toStdString();
        }
    }
    EXPECT_EQ(moved, 1) << "-9 in the designed picture";

    // A picture two units high, whose lowest y label would leave it at the bottom: it ends at
    // the last row.
    plot().SetHeight(2 * 35);
    const TAxesRecorder low = Axes(35);
    const auto bottom = std::find_if(low.texts.begin(), low.texts.end(),
                                     [](const TPictureText& t) {
                                         return t.Text == QStringLiteral("-1") && t.X == plot().OriginX + 5;
                                     });
    ASSERT_NE(bottom, low.texts.end());
    EXPECT_LT(bottom->Y, plot().OriginY + 35 - 7) << "moved up";
    EXPECT_EQ(bottom->Y + bottom->CellHeight, plot().Height());
}

} // namespace
