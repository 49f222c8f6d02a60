// The test charges in the picture: the path up to the time shown, the disc and the arrow, in
// the raster and in the SVG export, and left out of the screen's picture while animated.

#include "plot_fixture.h"

#include "plot/PictureExport.h"
#include "plot/TestChargeLayer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace {

class TestChargeLayerTest : public PlotTest {
protected:
    void AddDipole()
    {
        VecCalc->AddPol(1, 1, 0, 1);
        VecCalc->AddPol(-2, 1, 0, -1);
    }

    // The points of every path drawn in the colour, as the SVG gives them.
    static std::vector<std::vector<QPointF>> OrangePaths(const QByteArray& svg)
    {
        static const QRegularExpression number(QStringLiteral("-?[0-9.]+(?:e-?[0-9]+)?"));
        std::vector<std::vector<QPointF>> paths;
        QXmlStreamReader xml(svg);
        std::vector<QString> strokes{QStringLiteral("none")};
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                strokes.pop_back();
                continue;
            }
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            strokes.push_back(a.hasAttribute(QStringLiteral("stroke")) ? a.value(QStringLiteral("stroke")).toString() : strokes.back());
            if (xml.name() != QLatin1String("path") || strokes.back() != QStringLiteral("#e07000"))
                continue;
            std::vector<double> values;
            const QString d = a.value(QStringLiteral("d")).toString();
            for (auto it = number.globalMatch(d); it.hasNext();)
                values.push_back(it.next().captured().toDouble());
            std::vector<QPointF> points;
            for (size_t i = 0; i + 1 < values.size(); i += 2)
                points.emplace_back(values[i], values[i + 1]);
            paths.push_back(points);
        }
        return paths;
    }
};

TEST_F(TestChargeLayerTest, SvgPathRunsFromTheStartToWhereTheSimulationIsAtTheTimeShown)
{
    AddDipole();
    TTestCharge charge;
    charge.X = -1;
    charge.Y = 0;
    charge.Vy = 20;
    charge.T = 0.012L;
    plot().TestCharges = {charge};
    plot().Plot(false);

    const TMotionPath expected = TraceMotion(MotionOf(PolesOf(*VecCalc), charge, plot().PolRadius, plot().Mapping()),
                                             StartOf(charge), charge.T);
    ASSERT_EQ(expected.End, TMotionEnd::None);
    ASSERT_EQ(expected.States.back().T, charge.T);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("motion.svg"));
    QString error;
    ASSERT_TRUE(ExportPicture(plot(), file, QSize(), error)) << error.toStdString();
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const auto paths = OrangePaths(svg.readAll());
    // The path and the velocity arrow: the path is the one that starts at the start.
    ASSERT_EQ(paths.size(), 2u);
    const TPixelMapping m = plot().Mapping();
    const auto picture = [&](Extended x, Extended y) { return QPointF(m.XToPicture(x) + 0.5, m.YToPicture(y) + 0.5); };
    const std::vector<QPointF>& path = paths[0];
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(QLineF(path.front(), picture(charge.X, charge.Y)).length(), 0.01);
    const TMotionState& now = expected.States.back();
    EXPECT_LT(QLineF(path.back(), picture(now.X, now.Y)).length(), 0.01);
    // The arrow starts where the path ends.
    EXPECT_LT(QLineF(paths[1].front(), path.back()).length(), 0.01);
}

TEST_F(TestChargeLayerTest, RasterShowsThePathAndTheDiscAndTheAnimationDrawsThemItself)
{
    AddDipole();
    plot().Plot(false);
    const QImage without = plot().Image().copy();

    TTestCharge charge;
    charge.X = -1;
    charge.Y = 0;
    charge.T = 0.016L;
    plot().TestCharges = {charge};
    plot().Plot(false);
    const TMotionPath path = TraceMotion(MotionOf(PolesOf(*VecCalc), charge, plot().PolRadius, plot().Mapping()),
                                         StartOf(charge), charge.T);
    const TMotionState& now = path.States.back();
    ASSERT_GT(std::hypot(now.X - charge.X, now.Y - charge.Y), 0.5L) << "it has moved";
    const int32_t cx = plot().XToPixel(now.X);
    const int32_t cy = plot().YToPixel(now.Y);
    EXPECT_EQ(at(cx, cy), TestChargeColor);
    EXPECT_EQ(at(cx + TestChargeDiscRadius, cy), clBlack) << "the outline";
    // Halfway along the path, the path itself.
    const TMotionState& half = path.States[path.States.size() / 2];
    EXPECT_GT(countIn(TestChargeColor, plot().XToPixel(half.X) - 1, plot().YToPixel(half.Y) - 1,
                      plot().XToPixel(half.X) + 2, plot().YToPixel(half.Y) + 2),
              0);

    // Animated, the screen's picture leaves the charge out; an export still shows it.
    plot().TestChargesLive = true;
    plot().Plot(true);
    EXPECT_EQ(plot().Image(), without);
    EXPECT_GT(RenderPicture(plot(), 1).pixelColor(cx, cy).red(), 200);
    EXPECT_LT(RenderPicture(plot(), 1).pixelColor(cx, cy).blue(), 60);
}

TEST(TestChargeArrow, ScaleIsARoundSpeedOfAnOrbitOfOneUnit)
{
    TTestCharge charge; // 1e-9 C, 1e-3 kg: sqrt(k q Q / m) = 94.8 m/s for Q = 1 C
    EXPECT_EQ(ArrowScaleOf({TPol(0, 0, 0, -1)}, charge), 100);
    EXPECT_EQ(ArrowScaleOf({}, charge), 100);
    EXPECT_EQ(ArrowScaleOf({TPol(0, 0, 0, 1), TPol(3, 0, 0, -4)}, charge), 200);
    charge.Mass = 1;
    EXPECT_NEAR(double(ArrowScaleOf({TPol(0, 0, 0, 1)}, charge)), 2, 1e-15);
}

} // namespace
