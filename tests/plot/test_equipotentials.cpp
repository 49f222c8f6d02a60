// The equipotential layer: where its lines lie, what it leaves out, how it sits among the
// other layers, and the choice of the level spacing.

#include "plot_fixture.h"

#include "plot/PotentialLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr Extended kPi = 3.14159265358979323846L;

struct Pole {
    Extended x, y, z, charge;
};

void AddPoles(const std::vector<Pole>& poles)
{
    for (const Pole& p : poles)
        ASSERT_GE(VecCalc->AddPol(p.x, p.y, p.z, p.charge), 0);
}

const std::vector<Pole> kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

// Restores the thread count of the workers whatever way a test ends.
struct ThreadCountGuard {
    ~ThreadCountGuard() { SetTraceThreadCount(0); }
};

class EquipotentialTest : public PlotTest {
protected:
    // Draws the scene with the equipotential layer alone.
    void DrawLevels(const std::vector<Pole>& poles)
    {
        AddPoles(poles);
        plot().PlotMode = PlotEquipotentials;
        plot().Plot(false);
    }

    // The potential at a point given in pixel coordinates, which need not be whole.
    static Extended PotentialAtPixel(Extended column, Extended row)
    {
        TPos point;
        point.X = (column - plot().OriginX) / plot().Scale;
        point.Y = (plot().OriginY - row) / plot().Scale;
        return VecCalc->Potential(point);
    }

    // Whether some level m * step passes within one pixel of the pixel (x, y): the potential
    // on the disc of radius 1 around it, sampled at its centre and on its rim, reaches a
    // level. The disc is connected, so a level between the samples' extremes crosses it.
    static bool NearALevel(int32_t x, int32_t y, Extended step)
    {
        Extended low = PotentialAtPixel(x, y);
        Extended high = low;
        for (int k = 0; k < 64; ++k) {
            const Extended angle = 2 * kPi * k / 64;
            const Extended v = PotentialAtPixel(x + std::cos(angle), y + std::sin(angle));
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (!std::isfinite(low) || !std::isfinite(high))
            return false;
        return std::ceil(low / step) <= std::floor(high / step);
    }

    static std::vector<QPoint> GreenPixels()
    {
        std::vector<QPoint> green;
        for (int32_t y = 0; y < plot().Height(); ++y)
            for (int32_t x = 0; x < plot().Width(); ++x)
                if (at(x, y) == clGreen) {
                    green.emplace_back(x, y);
                }
        return green;
    }

    // The widest gap, in pixels, between the green pixels that lie within 1.5 pixels of the
    // circle of `radius` pixels around pixel (cx, cy), taken in the order of their angles. A
    // closed curve without gaps gives at most sqrt 2; one missing pixel gives about 2.
    static Extended WidestGapAlongCircle(Extended cx, Extended cy, Extended radius)
    {
        std::vector<std::pair<Extended, QPoint>> ring;
        const int32_t reach = static_cast<int32_t>(radius) + 3;
        for (int32_t y = static_cast<int32_t>(cy) - reach; y <= static_cast<int32_t>(cy) + reach; ++y)
            for (int32_t x = static_cast<int32_t>(cx) - reach; x <= static_cast<int32_t>(cx) + reach; ++x)
                if (at(x, y) == clGreen && std::fabs(std::hypot(x - cx, y - cy) - radius) <= 1.5L)
                    ring.push_back({std::atan2(y - cy, x - cx), QPoint(x, y)});
        if (ring.size() < 2)
            return std::numeric_limits<Extended>::infinity();
        std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Extended widest = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const QPoint a = ring[i].second;
            const QPoint b = ring[(i + 1) % ring.size()].second;
            widest = std::max<Extended>(widest, std::hypot(Extended(a.x() - b.x()), Extended(a.y() - b.y())));
        }
        return widest;
    }
};

TEST_F(EquipotentialTest, EveryGreenPixelLiesWithinAPixelOfALevel)
{
    struct Case {
        const char* name;
        std::vector<Pole> poles;
    };
    const Case cases[] = {
        {"example", kExample},
        {"unit pole", {{0, 0, 0, 1}}},
        {"off-plane pole beside an in-plane one", {{-2, 1, 1, 1}, {2, -1, 0, -1}}},
        {"four poles of mixed charges", {{-4, 2, 0, 2}, {3, 3, 0, -1.5L}, {0, -3, 0, 1}, {5, -2, 0.5L, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (VecCalc->Count() > 0)
            VecCalc->Pols.Remove(VecCalc->Pols[0]);
        DrawLevels(c.poles);
        const Extended step = plot().PotentialStep;
        ASSERT_GT(step, 0);
        const std::vector<QPoint> green = GreenPixels();
        ASSERT_GT(green.size(), 500u);
        int off = 0;
        for (const QPoint& p : green) {
            if (!NearALevel(p.x(), p.y(), step) && ++off <= 5)
                ADD_FAILURE() << "green pixel " << p.x() << "," << p.y() << " lies off every level";
        }
        EXPECT_EQ(off, 0);
    }
}

TEST_F(EquipotentialTest, LevelsOfAUnitPoleAreWholeCirclesOfRadiusCoulombFactorOverTheLevel)
{
    DrawLevels({{0, 0, 0, 1}});
    const Extended step = plot().PotentialStep;
    ASSERT_GT(step, 0);
    const Extended ox = plot().OriginX, oy = plot().OriginY, scale = plot().Scale;
    // Level m lies at radius c / m pixels, and neighbouring levels there r^2 / c apart.
    const Extended c = 8987539421.5115615055L / step * scale;

    std::set<long long> drawn;
    for (const QPoint& p : GreenPixels()) {
        const Extended r = std::hypot(p.x() - ox, p.y() - oy);
        const long long m = std::llround(c / r);
        ASSERT_GE(m, 1) << p.x() << "," << p.y();
        EXPECT_LE(std::fabs(r - c / m), 1) << "pixel " << p.x() << "," << p.y() << " of level " << m;
        EXPECT_GE(r * r / c, 2.5L) << "level " << m << " where the levels crowd, at " << p.x() << "," << p.y();
        drawn.insert(m);
    }

    // Every level inside the picture that is well clear of the crowding and of the disc is
    // drawn all round.
    int whole = 0;
    for (long long m = 1; c / m > 10; ++m) {
        const Extended radius = c / m;
        if (radius >= oy - 2 || radius * radius / c < 4)
            continue;
        SCOPED_TRACE("level " + std::to_string(m));
        EXPECT_EQ(drawn.count(m), 1u);
        EXPECT_LE(WidestGapAlongCircle(ox, oy, radius), 2.3L);
        ++whole;
    }
    EXPECT_GE(whole, 3);
}

TEST_F(EquipotentialTest, ExampleLevelZeroIsThePerpendicularBisectorAmongTenToTwentyLevels)
{
    DrawLevels(kExample);
    const Extended step = plot().PotentialStep;
    ASSERT_GT(step, 0);
    // x = -0.5 lies at column OriginX - 17.5 = 299.5.
    ASSERT_EQ(plot().XToPixel(-0.5L), 299);
    for (int32_t y = 0; y < plot().Height(); ++y)
        EXPECT_TRUE(at(299, y) == clGreen || at(300, y) == clGreen) << "row " << y;

    std::set<long long> levels;
    for (const QPoint& p : GreenPixels())
        levels.insert(std::llround(PotentialAtPixel(p.x(), p.y()) / step));
    EXPECT_EQ(levels.count(0), 1u);
    EXPECT_GE(levels.size(), 10u);
    EXPECT_LE(levels.size(), 20u);
    EXPECT_EQ(*levels.begin(), -*levels.rbegin()) << "the scene is antisymmetric about the bisector";
}

TEST_F(EquipotentialTest, AnOffPlanePoleGivesFinitePotentialAndClosedCirclesAroundThePointBelowIt)
{
    DrawLevels({{0, 0, 1, 1}});
    const Extended step = plot().PotentialStep;
    ASSERT_GT(step, 0);
    for (int32_t y = 0; y < plot().Height(); y += 3)
        for (int32_t x = 0; x < plot().Width(); x += 3)
            ASSERT_TRUE(std::isfinite(PotentialAtPixel(x, y))) << x << "," << y;

    // Level m lies where k / sqrt(r^2 + 1) = m * step, r in world units.
    const Extended k = 8987539421.5115615055L;
    const Extended ox = plot().OriginX, oy = plot().OriginY, scale = plot().Scale;
    auto radius = [&](long long m) { return std::sqrt(std::pow(k / (m * step), 2) - 1) * scale; };
    for (const QPoint& p : GreenPixels()) {
        const long long m = std::llround(PotentialAtPixel(p.x(), p.y()) / step);
        EXPECT_LE(std::fabs(std::hypot(p.x() - ox, p.y() - oy) - radius(m)), 1) << p.x() << "," << p.y();
    }
    // The slope stays gentle everywhere, so every level wholly inside the picture is drawn
    // closed, down to the smallest around the top of the potential.
    int circles = 0;
    for (long long m = 1; m * step < k; ++m) {
        if (radius(m) >= oy - 2 || radius(m) < 8)
            continue;
        EXPECT_LE(WidestGapAlongCircle(ox, oy, radius(m)), 2.3L) << "level " << m;
        ++circles;
    }
    EXPECT_GE(circles, 4);
}

TEST_F(EquipotentialTest, NothingGreenWithoutPolesOrWithTheLayerOff)
{
    for (const int mode : {4, 7}) {
        plot().PlotMode = static_cast<uint8_t>(mode);
        plot().Plot(false);
        EXPECT_EQ(plot().Image(), axesOnly()) << "PlotMode " << mode;
        EXPECT_EQ(plot().PotentialStep, 0);
    }

    AddPoles(kExample);
    plot().PlotMode = PlotEquipotentials;
    plot().Plot(false);
    ASSERT_GT(count(clGreen), 0);
    for (const int mode : {0, 1, 2, 3}) {
        plot().PlotMode = static_cast<uint8_t>(mode);
        plot().Plot(false);
        EXPECT_EQ(count(clGreen), 0) << "PlotMode " << mode;
        EXPECT_EQ(plot().PotentialStep, 0);
    }
}

TEST_F(EquipotentialTest, LiesOverTheAxesAndUnderTheArrowsTheFieldLinesAndTheDiscs)
{
    AddPoles(kExample);
    plot().PlotMode = PlotVectors | PlotFieldLines;
    plot().Plot(false);
    const QImage without = plot().Image().copy();
    plot().PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    plot().Plot(false);
    ASSERT_GT(count(clGreen), 1000);

    int overAxes = 0;
    for (int32_t y = 0; y < plot().Height(); ++y) {
        for (int32_t x = 0; x < plot().Width(); ++x) {
            const TColor before = without.pixel(x, y) & 0xFFFFFF;
            const TColor now = at(x, y);
            if (before == clRed || before == clBlue) {
                ASSERT_EQ(now, before) << x << "," << y;
            } else if (now != before) {
                ASSERT_EQ(now, clGreen) << x << "," << y;
            }
            overAxes += before == clBlack && now == clGreen ? 1 : 0;
        }
    }
    EXPECT_GT(overAxes, 0);
    EXPECT_TRUE(at(299, plot().OriginY) == clGreen || at(300, plot().OriginY) == clGreen)
        << "the level 0 crosses the x axis";
}

TEST_F(EquipotentialTest, ALevelThroughAPointOnAPoleStopsShortOfIt)
{
    // No discs, so that the picture shows what the layer draws around a pole.
    plot().PolRadius = 0;
    // A unit pole on the sample lattice (even pixels), 4 units left of column 318.
    const int32_t poleColumn = 318 - 4 * plot().Scale;
    const int32_t row = plot().OriginY;
    DrawLevels({{plot().PixelToX(poleColumn), plot().PixelToY(row), 0, 1}});
    const Extended step = plot().PotentialStep;
    ASSERT_GT(step, 0);
    // The lattice point nearest to where the level of radius about 4 units crosses the row.
    const Extended c = 8987539421.5115615055L / step * plot().Scale;
    const long long m = std::llround(c / (4 * plot().Scale));
    const int32_t column = poleColumn + 2 * static_cast<int32_t>(std::lround(c / m / 2));
    ASSERT_GT(countIn(clGreen, column - 2, row - 2, column + 3, row + 3), 0) << "the level passes there";
    const QImage alone = plot().Image().copy();

    // A pole of negligible charge there: its potential is infinite only on that point.
    VecCalc->Pols.Add(new TPol(plot().PixelToX(column), plot().PixelToY(row), 0, 1e-15L));
    plot().Plot(false);
    ASSERT_EQ(plot().PotentialStep, step);
    EXPECT_EQ(countIn(clGreen, column - 1, row - 1, column + 2, row + 2), 0);
    for (int32_t y = 0; y < plot().Height(); ++y)
        for (int32_t x = 0; x < plot().Width(); ++x)
            if (std::abs(x - column) > 8 || std::abs(y - row) > 8) {
                ASSERT_EQ(at(x, y), alone.pixel(x, y) & 0xFFFFFF) << x << "," << y;
            }
}

TEST_F(EquipotentialTest, EveryRedrawRecomputesTheLevelsAlsoAfterAResize)
{
    AddPoles(kExample);
    plot().PlotMode = PlotEquipotentials;
    plot().Plot(false);
    plot().SetHeight(300);
    plot().SetWidth(400);
    const QImage resized = plot().Image().copy();
    const Extended step = plot().PotentialStep;
    // The bisector x = -0.5 now lies at column 200 - 17.5.
    for (int32_t y = 0; y < 300; ++y)
        EXPECT_TRUE(at(182, y) == clGreen || at(183, y) == clGreen) << "row " << y;

    plot().Plot(false);
    EXPECT_EQ(plot().Image(), resized);
    EXPECT_EQ(plot().PotentialStep, step);

    // A moved pole moves its levels at the next redraw: the bisector of (1, 1) and (-3, 1) is
    // x = -1, column 165.
    VecCalc->Pols[1]->X = -3;
    plot().Plot(true);
    for (int32_t y = 0; y < 300; y += 10)
        EXPECT_TRUE(at(164, y) == clGreen || at(165, y) == clGreen || at(166, y) == clGreen) << "row " << y;
}

TEST_F(EquipotentialTest, ThePictureIsTheSameForEveryThreadCount)
{
    const ThreadCountGuard restore;
    AddPoles({{-4, 2, 0, 2}, {3, 3, 0, -1.5L}, {0, -3, 0, 1}, {5, -2, 0.5L, -1}, {-6, -4, 0, -2}});
    // The exact picture and the draft of a drag, each with every layer and alone.
    for (const uint8_t mode : {uint8_t(PlotEquipotentials), uint8_t(PlotEquipotentials | PlotFieldLines | PlotVectors)}) {
        for (const bool draft : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "layers " << int(mode) << (draft ? ", draft" : ", exact"));
            plot().PlotMode = mode;
            const auto draw = [&] { draft ? plot().PlotDraft() : plot().Plot(false); };
            SetTraceThreadCount(1);
            draw();
            const QImage single = plot().Image().copy();
            const Extended step = plot().PotentialStep;
            for (const int32_t threads : {2, 3, 8, 0}) {
                SetTraceThreadCount(threads);
                draw();
                EXPECT_EQ(plot().Image(), single) << threads << " threads";
                EXPECT_EQ(plot().PotentialStep, step);
            }
        }
    }
}

TEST_F(EquipotentialTest, ExtremePolesDrawNoLevelsAndNothingElse)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* name;
        Pole pole;
    };
    const Case cases[] = {
        {"not a number", {nan, 0, 0, 1}},
        {"infinite charge", {0, 0, 0, inf}},
        {"charge beyond every potential", {0, 0, 0, 1e4931L}},
        {"charge 0", {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (VecCalc->Count() > 0)
            VecCalc->Pols.Remove(VecCalc->Pols[0]);
        VecCalc->Pols.Add(new TPol(c.pole.x, c.pole.y, c.pole.z, c.pole.charge));
        plot().PlotMode = PlotEquipotentials;
        plot().Plot(false);
        EXPECT_EQ(plot().PotentialStep, 0);
        EXPECT_EQ(count(clGreen), 0);
    }
}

TEST(PotentialLevelsTest, NiceStepTakesTheNearestOneTwoOrFiveTimesAPowerOfTen)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    struct Case {
        Extended target;
        Extended step;
    };
    const Case cases[] = {
        {1, 1},
        {1.41L, 1},
        {1.42L, 2},
        {3.16L, 2},
        {3.17L, 5},
        {7.07L, 5},
        {7.08L, 10},
        {10, 10},
        {1000, 1000},
        {1.12e9L, 1e9L},
        {2.4e9L, 2e9L},
        {0.3L, 0.2L},
        {4e-7L, 5e-7L},
        {0, 0},
        {-5, 0},
        {inf, 0},
        {std::numeric_limits<Extended>::quiet_NaN(), 0},
        {std::numeric_limits<Extended>::max(), 1e4932L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.target));
        const Extended step = NiceStep(c.target);
        if (c.step == 0)
            EXPECT_EQ(step, 0);
        else
            EXPECT_NEAR(static_cast<double>(step / c.step), 1.0, 1e-15) << static_cast<double>(step);
    }
}

} // namespace
