// The read-out's values at a point: one sum per component gives the same bits as the sum of
// each pole's FieldComponent, whose near test looks at every pole for every term.

#include "field/Readout.h"
#include "field/Vektor.h"
#include "support/pole_by_pole_readout.h"

#include "extended_near.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TPos Point(Extended x, Extended y, Extended z = 0)
{
    TPos point;
    point.X = x;
    point.Y = y;
    point.Z = z;
    return point;
}

TEST(ReadoutTest, HasTheBitsOfTheSumOfEachPolesComponent)
{
    struct Scene {
        const char* name;
        std::vector<TPol> poles;
    };
    const Scene scenes[] = {
        {"no poles", {}},
        {"the example", {{1, 1, 0, 1}, {-2, 1, 0, -1}}},
        {"mixed, off the plane and tiny charges",
         {{1, 1, 0, 1}, {-2, 1, 0.7L, -1}, {0.5L, -1.5L, -0.3L, 2.5L}, {3, 3, 0, 1e-30L}, {-4, -2, 0, -7e12L}}},
        {"two poles at one place", {{0, 0, 0, 1}, {0, 0, 0, 2}, {2, 0, 0, -1}}},
    };
    const TPos points[] = {
        Point(0, 0),       // on a pole in two scenes
        Point(1, 1),       // on the example's positive pole: NaN field, +INF potential
        Point(1.0099L, 1), // near it
        Point(1.0101L, 1), // just clear of it
        Point(-2, 1),      // straight below a pole above the plane in the mixed scene
        Point(0.37L, 0.81L),
        Point(-7.3L, -0.01L),
        Point(100, 250),
        Point(1e-9L, -1e-9L),
        Point(0.5L, -1.5L, -0.3L), // on a pole off the plane
    };
    for (const Scene& scene : scenes) {
        TVecCalc model;
        for (const TPol& pole : scene.poles)
            model.Pols.Add(new TPol(pole));
        for (const TPos& point : points) {
            SCOPED_TRACE(::testing::Message() << scene.name << ", point (" << Describe(point.X) << ", "
                                              << Describe(point.Y) << ", " << Describe(point.Z) << ")");
            const TReadout expected = ReadoutPoleByPole(model, point);
            const TReadout reading = ReadoutAt(model, point);
            EXPECT_TRUE(SameValue(reading.Ex, expected.Ex)) << "Ex";
            EXPECT_TRUE(SameValue(reading.Ey, expected.Ey)) << "Ey";
            EXPECT_TRUE(SameValue(reading.Strength, expected.Strength)) << "strength";
            EXPECT_TRUE(SameValue(reading.Potential, expected.Potential)) << "potential";
            EXPECT_EQ(std::signbit(reading.Ex), std::signbit(expected.Ex)) << "the sign of Ex";
            EXPECT_EQ(std::signbit(reading.Ey), std::signbit(expected.Ey)) << "the sign of Ey";
        }
    }
}

} // namespace
