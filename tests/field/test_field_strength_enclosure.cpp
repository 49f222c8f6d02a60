// The field strength in double lanes with its bound: the exact strength in extended precision
// lies within it, for scenes of many poles, poles off the plane, poles next to the point and far
// from the origin.

#include "field/FieldMagnitude.h"
#include "field/FieldStrengthEnclosure.h"
#include "field/PoleSnapshot.h"
#include "support/repeatable_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct TSceneCase {
    const char* name;
    int poles;
    Extended extent; // the poles lie in [-extent, extent]^2 around the centre
    Extended centre;
    Extended height; // of the poles above the plane, at most
    Extended charge; // the largest |q|
};

std::vector<TPol> ScenePoles(const TSceneCase& scene, TRepeatableNumbers& numbers)
{
    std::vector<TPol> poles;
    for (int i = 0; i < scene.poles; ++i) {
        const Extended x = scene.centre + scene.extent * (2 * numbers.Next() - 1);
        const Extended y = scene.centre - scene.extent * (2 * numbers.Next() - 1);
        const Extended z = scene.height * numbers.Next();
        const Extended sign = numbers.Next() < 0.5 ? -1 : 1;
        poles.emplace_back(x, y, z, scene.charge * sign * (0.1L + numbers.Next()));
    }
    return poles;
}

void AddPoles(TVecCalc& model, const std::vector<TPol>& poles)
{
    for (const TPol& p : poles)
        model.AddPol(p.X, p.Y, p.Z, p.Charge);
}

// The exact strength as the map sums it.
Extended ExactStrength(const PoleSnapshot& poles, Extended x, Extended y)
{
    Extended ex = 0, ey = 0;
    SumField(poles, x, y, Extended(0), ex, ey);
    return CoulombFactor * FieldMagnitude(ex, ey);
}

} // namespace

TEST(FieldStrengthEnclosure, HoldsTheExactStrengthWithinItsBound)
{
    const TSceneCase scenes[] = {
        {"50 poles in the picture", 50, 9, 0, 0, 1e-6L},
        {"three poles off the plane", 3, 2, 0, 3, 1},
        {"one pole", 1, 1, 0, 0, 5e-9L},
        {"far from the origin", 20, 3, 1e7L, 0.5L, 1e-3L},
        {"strong and weak charges", 40, 5, 0, 0, 1e12L},
    };
    for (const TSceneCase& scene : scenes) {
        TRepeatableNumbers numbers(88172645);
        TVecCalc model;
        AddPoles(model, ScenePoles(scene, numbers));
        const PoleSnapshot poles(model);
        const TFieldStrengthEnclosure enclosure(poles);
        ASSERT_TRUE(enclosure.Usable()) << scene.name;
        int bounded = 0;
        for (int i = 0; i < 4000; ++i) {
            // Points at the picture's pixels (1/35 of a unit) and points close to a pole.
            Extended x = scene.centre + std::round(scene.extent * 1.3L * (2 * numbers.Next() - 1) * 35) / 35;
            Extended y = scene.centre + std::round(scene.extent * 1.3L * (2 * numbers.Next() - 1) * 35) / 35;
            if (i % 4 == 0) {
                const TPol& p = poles[static_cast<int32_t>(i / 4) % poles.Count()];
                const Extended distance = 0.0101L + 0.05L * numbers.Next();
                x = p.X + distance * std::cos(Extended(i));
                y = p.Y + distance * std::sin(Extended(i));
            }
            double strength = 0;
            double bound = 0;
            if (!enclosure.Enclose(static_cast<double>(x), static_cast<double>(y), strength, bound))
                continue;
            ++bounded;
            const Extended e = ExactStrength(poles, x, y);
            ASSERT_TRUE(std::isfinite(e)) << scene.name;
            EXPECT_LE(std::fabs(e - Extended(strength)), Extended(bound))
                << scene.name << " at " << static_cast<double>(x) << ", " << static_cast<double>(y);
        }
        EXPECT_GT(bounded, 3000) << scene.name;
    }
}

TEST(FieldStrengthEnclosure, LeavesThePointsNearAPoleAndBeyondItsRangeToTheExactSums)
{
    TVecCalc model;
    model.AddPol(1, 1, 0, 1);
    model.AddPol(-2, 1, 0.005L, -1);
    const PoleSnapshot poles(model);
    const TFieldStrengthEnclosure enclosure(poles);
    double strength = 0;
    double bound = 0;
    struct Case {
        double x, y;
        bool bounded;
    };
    const Case cases[] = {
        {1, 1, false},       // on a pole
        {1.01, 1, false},    // at the near distance
        {1.00995, 1, false}, // within the squared distance that may be near
        {1.0101, 1, true},   // just clear of it
        {-2, 1, false},      // 0.005 below a pole off the plane
        {-2.0099, 1, true},  // its distance in space is 0.0105
        {0x1p65, 0, false},  // beyond the lanes' range
        {0, -0x1p65, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enclosure.Enclose(c.x, c.y, strength, bound), c.bounded) << c.x << ", " << c.y;

    TVecCalc far;
    far.AddPol(0x1p70L, 0, 0, 1);
    const TFieldStrengthEnclosure none{PoleSnapshot(far)};
    EXPECT_FALSE(none.Usable());
    EXPECT_FALSE(none.Enclose(0, 0, strength, bound));
    TVecCalc empty;
    EXPECT_FALSE(TFieldStrengthEnclosure{PoleSnapshot(empty)}.Usable());
}
