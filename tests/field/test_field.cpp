/*
 * Checks the field and potential that a TVecCalc gives for a set of point charges, and the length
 * and direction taken from a field vector. The usual path is to add poles to a fresh model, put a
 * sample at a point, let CalcField fill Ex and Ey, and only then read NormX and NormY from that
 * sample. Expected values come from hand-worked numbers, from plain reference formulas, or from
 * differences of the potential. Throughout, field components are q d / |d|^3 without the Coulomb
 * factor, while potentials include it. The models are local to the tests; the one process state
 * changed on purpose is the floating-point trap mask, which the last test saves and restores.
 */
#include "field/FieldMagnitude.h"
#include "field/Vektor.h"
#include "platform/base/Fpu.h"

#include "extended_near.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// A pole as plain numbers, so that a whole scene can be written as nested braces in a case table.
// The order x, y, z, charge matters: {0, 0, 1, 1} is a unit charge one metre above the plane.
struct PoleValues {
    Extended x, y, z, charge;
};

// Adds the poles in list order; tests that use model.Pols[i] count on index i being the i-th entry
// of the list.
void AddPoles(TVecCalc& model, const std::vector<PoleValues>& poles)
{
    for (const PoleValues& p : poles)
        model.Pols.Add(new TPol(p.x, p.y, p.z, p.charge));
}

// Sets the position only. Ex and Ey mean nothing until CalcField has run on the sample, and Ez
// stays as the constructor left it.
TVector SampleAt(Extended x, Extended y, Extended z = 0)
{
    TVector sample;
    sample.X = x;
    sample.Y = y;
    sample.Z = z;
    return sample;
}

// ---- A straightforward reference: the near test over every pole for every component, the
// distance in space, and the power written out as powl. The model may take shortcuts; its
// values must stay within an ulp or two of these.

bool ReferenceNear(TVecCalc& model, const TPos& point)
{
    // Looks at the whole set even when the caller wants the term of a single pole. With no poles
    // the loop is skipped and no point is near.
    for (int32_t i = 0; i < model.Count(); ++i) {
        const TPol& pole = *model.Pols[i];
        const Extended dx = point.X - pole.X;
        const Extended dy = point.Y - pole.Y;
        const Extended dz = point.Z - pole.Z;
        // The bound is inclusive and measured in space: a pole at height 0.01 is near the point
        // straight below it. If a coordinate is NaN or infinite, the distance is NaN or infinity
        // and the comparison is false, so such a point goes on to the arithmetic instead of
        // counting as near.
        if (sqrtl((dx * dx + dy * dy) + dz * dz) <= 0.01L)
            return true;
    }
    return false;
}

// One pole's term, with selector 1 for x and 2 for y. For charge 2 at the origin and the point (3,
// 4), d2 is 25 and 25^1.5 is 125, so the terms are 3 * 2 / 125 = 0.048 and 4 * 2 / 125 = 0.064.
Extended ReferenceComponent(TVecCalc& model, const TPol& pole, const TPos& point, int selector)
{
    // The test covers the set, not just `pole`, so one close pole turns the terms of distant poles
    // into NaN as well, and with them the sums.
    if (ReferenceNear(model, point))
        return kNaN;
    const Extended dx = point.X - pole.X;
    const Extended dy = point.Y - pole.Y;
    const Extended dz = point.Z - pole.Z;
    const Extended d2 = (dx * dx + dy * dy) + dz * dz;
    // Another selector puts 0 in the numerator rather than returning early, so 0 times an infinite
    // charge, or a NaN distance, still comes out as NaN.
    const Extended displacement = selector == 1 ? dx : selector == 2 ? dy
                                                                     : 0;
    return (displacement * pole.Charge) / powl(d2, 1.5L);
}

Extended ReferencePotential(TVecCalc& model, const TPos& point)
{
    // Near a pole the answer is plus infinity whatever the sign of the charge, unlike the field,
    // which is NaN there.
    if (ReferenceNear(model, point))
        return kInf;
    Extended sum = 0;
    for (int32_t i = 0; i < model.Count(); ++i) {
        const TPol& pole = *model.Pols[i];
        const Extended dx = point.X - pole.X;
        const Extended dy = point.Y - pole.Y;
        const Extended dz = point.Z - pole.Z;
        sum += pole.Charge / sqrtl((dx * dx + dy * dy) + dz * dz);
    }
    // The factor is applied once, after the sum. An empty set leaves the sum at 0 and gives a
    // potential of 0.
    return CoulombFactor * sum;
}

// component / |(ex, ey)|, NaN for a field without direction.
Extended ReferenceDirection(Extended ex, Extended ey, Extended component)
{
    const Extended m = sqrtl(ex * ex + ey * ey);
    // The test for 0 also covers tiny components whose squares underflow: dividing them by 0 would
    // give an infinity instead of NaN. An infinite length needs no case of its own, since infinity
    // / infinity is NaN and a finite component / infinity is 0.
    return m == 0 || std::isnan(m) ? kNaN : component / m;
}

// ---- Hand-worked cases.

struct FieldCase {
    // One scene, one point and the three values expected there. The single tolerance `ulps` serves
    // ex, ey and potential alike, so a case is marked exact only if all three are.
    const char* name;
    std::vector<PoleValues> poles;
    TPos point;
    Extended ex, ey, potential;
    Extended ulps; // 0: the value is exact
};

TPos Point(Extended x, Extended y, Extended z = 0)
{
    TPos p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    return p;
}

// The signs follow from point minus pole. Midway between +1 at x = -1 and -1 at x = 1 the terms
// are 1 * 1 and -1 * -1, which add up to 2, while the potentials k and -k cancel. For a pole at
// infinity the x term is -infinity / infinity = NaN, but y is 0 / infinity = 0 and the potential
// is 1 / infinity = 0.
std::vector<FieldCase> HandWorkedCases()
{
    const Extended k = CoulombFactor;
    return {
        {"unit pole at distance 1", {{0, 0, 0, 1}}, Point(1, 0), 1, 0, k, 0},
        {"3-4-5 triangle, charge 2", {{0, 0, 0, 2}}, Point(3, 4), 0.048L, 0.064L, k * 0.4L, 2},
        {"negative charge points at the pole", {{0, 0, 0, -1}}, Point(1, 0), -1, 0, -k, 0},
        {"midpoint of two equal charges", {{-1, 0, 0, 1}, {1, 0, 0, 1}}, Point(0, 0), 0, 0, 2 * k, 0},
        {"equal and opposite charges", {{-1, 0, 0, 1}, {1, 0, 0, -1}}, Point(0, 0), 2, 0, 0, 0},
        {"pole above the plane, point beside it: 1 / 2^1.5", {{0, 0, 1, 1}}, Point(1, 0), 0.35355339059327376220042218105242451964L, 0, k / sqrtl(2), 2},
        {"pole above the plane, point straight below it: no field in the plane", {{0, 0, 1, 1}}, Point(0, 0), 0, 0, k, 0},
        {"no poles", {}, Point(3, -2), 0, 0, 0, 0},
        {"on the near bound, which is inclusive", {{0, 0, 0, 1}}, Point(0.01L, 0), kNaN, kNaN, kInf, 0},
        {"near bound measured in space", {{0, 0, 0.01L, 1}}, Point(0, 0), kNaN, kNaN, kInf, 0},
        {"just outside the near bound in space", {{0, 0, 0.0125L, 1}}, Point(0, 0), 0, 0, k / 0.0125L, 3},
        {"near one pole spoils every other pole's term",
         {{-3, 0, 0, 1}, {4, 0, 0, -2}},
         Point(-3, 0.006L),
         kNaN,
         kNaN,
         kInf,
         0},
        {"NaN point is not near but has no value", {{0, 0, 0, 1}}, Point(kNaN, 0), kNaN, kNaN, kNaN, 0},
        {"pole at infinity contributes nothing to the potential", {{kInf, 0, 0, 1}}, Point(0, 0), kNaN, 0, 0, 0},
        {"infinite charge: 0 * inf in the other component", {{0, 0, 0, kInf}}, Point(1, 0), kInf, kNaN, kInf, 0},
    };
}

TEST(FieldTest, HandWorkedCases)
{
    for (const FieldCase& c : HandWorkedCases()) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that poles of earlier cases don't add to the sums.
        TVecCalc model;
        AddPoles(model, c.poles);

        TVector sample = SampleAt(c.point.X, c.point.Y, c.point.Z);
        sample.Ex = 99; // must be overwritten, not added to
        sample.Ey = -99;
        model.CalcField(sample);
        EXPECT_TRUE(NearUlps(sample.Ex, c.ex, c.ulps)) << "Ex";
        EXPECT_TRUE(NearUlps(sample.Ey, c.ey, c.ulps)) << "Ey";
        EXPECT_TRUE(NearUlps(model.Potential(c.point), c.potential, c.ulps)) << "potential";
    }
}

// Evaluates single terms, without the summing that CalcField does, so a wrong sign or a swapped
// axis can't be hidden by another pole.
TEST(FieldTest, FieldComponentOfEachPoleAtTheSamePoint)
{
    TVecCalc model;
    AddPoles(model, {{0, 0, 0, 2}, {3, 0, 0, -1}});
    const TPos point = Point(3, 4);

    // Pole 0: displacement (3, 4), d = 5. Pole 1: displacement (0, 4), d = 4.
    EXPECT_TRUE(NearUlps(model.FieldComponent(*model.Pols[0], point, 1), 0.048L, 2));
    EXPECT_TRUE(NearUlps(model.FieldComponent(*model.Pols[0], point, 2), 0.064L, 2));
    EXPECT_TRUE(SameValue(model.FieldComponent(*model.Pols[1], point, 1), 0));
    // 4 * -1 / 4^3 = -0.0625, a power of two that has an exact representation, hence the exact
    // comparison. The 0.048 and 0.064 above have none and get 2 ulps.
    EXPECT_TRUE(SameValue(model.FieldComponent(*model.Pols[1], point, 2), -0.0625L));

    // A pole that is not in the set is evaluated all the same, with the set's near test.
    const TPol outside(0, 4, 0, 1);
    // The point is 2 above the outside pole: 2 * 1 / 2^3 = 0.25.
    EXPECT_TRUE(SameValue(model.FieldComponent(outside, Point(0, 6), 2), 0.25L));
    // The point is about 5 away from `outside` but only 0.005 from the set's pole at (3, 0), and
    // that alone makes the result NaN.
    EXPECT_TRUE(SameValue(model.FieldComponent(outside, Point(3.005L, 0), 1), kNaN))
        << "near a pole of the set";
}

TEST(FieldTest, SelectorOtherThan1Or2GivesZero)
{
    TVecCalc model;
    AddPoles(model, {{0, 0, 0, 1}});
    // The values are held as int so that the trace prints them as numbers; a uint8_t would be
    // streamed as a character. 255 is the largest selector the cast can carry.
    for (const int selector : {0, 3, 7, 255}) {
        SCOPED_TRACE(selector);
        const Extended value = model.FieldComponent(*model.Pols[0], Point(1, 2), static_cast<uint8_t>(selector));
        EXPECT_TRUE(SameValue(value, 0));
    }
    // Near a pole the near test comes first, whatever the selector.
    EXPECT_TRUE(SameValue(model.FieldComponent(*model.Pols[0], Point(0, 0.005L), 3), kNaN));
}

TEST(FieldTest, CalcFieldTouchesOnlyExAndEy)
{
    TVecCalc model;
    AddPoles(model, {{0, 0, 0, 1}});
    TVector sample = SampleAt(0, 2, 0.5L);
    // A marker value: a CalcField that cleared or computed Ez would change the 7.
    sample.Ez = 7;
    model.CalcField(sample);
    EXPECT_EQ(sample.X, 0);
    EXPECT_EQ(sample.Y, 2);
    EXPECT_EQ(sample.Z, 0.5L);
    EXPECT_EQ(sample.Ez, 7);
    EXPECT_TRUE(SameValue(sample.Ex, 0));
    // d2 is 2^2 + 0.5^2 = 4.25, so Ey is about 0.228. Dropping the sample's z would give 2 / 2^3 =
    // 0.25, far outside the tolerance.
    EXPECT_TRUE(NearUlps(sample.Ey, 2 / (4.25L * sqrtl(4.25L)), 2)) << "the field at the sample's z";
}

// Uses neighbouring representable distances on either side of the bound, so turning <= into <, or
// rounding the bound, shows up here.
TEST(FieldTest, NearTestIsInclusiveAtTheBoundAndNotBeyond)
{
    TVecCalc model;
    AddPoles(model, {{0, 0, 0, 1}});
    TVector on = SampleAt(0, -0.01L);
    model.CalcField(on);
    EXPECT_TRUE(std::isnan(on.Ex));
    EXPECT_TRUE(std::isnan(on.Ey));

    // Just beyond: finite, and equal to 1/d^2 pointing away from the pole.
    const Extended d = std::nextafter(0.01L, 1.0L);
    // The sample lies below the pole, so the field of the positive charge points down and Ey is
    // about -10000.
    TVector beyond = SampleAt(0, -d);
    model.CalcField(beyond);
    EXPECT_TRUE(SameValue(beyond.Ex, 0));
    EXPECT_TRUE(NearUlps(beyond.Ey, -1 / (d * d), 3));
    EXPECT_TRUE(NearUlps(model.Potential(beyond), CoulombFactor / d, 2));
}

TEST(FieldTest, NormGivesTheUnitDirectionOrNaN)
{
    struct Case {
        const char* name;
        Extended ex, ey, ez;
        Extended normX, normY;
    };
    // Ez enters the length but has no component of its own: (3, 0, 4) has length 5 and gives (0.6,
    // 0), which is shorter than 1 in the plane. Squaring 3e3000 would overflow and squaring
    // 3e-3000 would give 0, so those rows need a length that is found without squaring the raw
    // components.
    const Case cases[] = {
        {"3-4-5", 3, 4, 0, 0.6L, 0.8L},
        {"negative components", -3, -4, 0, -0.6L, -0.8L},
        {"along an axis", 0, -2.5L, 0, 0, -1},
        {"Ez counts in the magnitude", 3, 0, 4, 0.6L, 0},
        {"zero field has no direction", 0, 0, 0, kNaN, kNaN},
        {"NaN field", kNaN, 1, 0, kNaN, kNaN},
        {"infinite field", kInf, 0, 0, kNaN, 0},
        {"squares overflow", 3e3000L, -4e3000L, 0, 0.6L, -0.8L},
        {"squares overflow, Ez counts", 0, 3e4000L, 4e4000L, 0, 0.6L},
        {"squares underflow", -3e-3000L, 4e-3000L, 0, -0.6L, 0.8L},
        {"the largest finite field", 0, -std::numeric_limits<Extended>::max(), 0, 0, -1},
        {"the smallest subnormal field", std::numeric_limits<Extended>::denorm_min(), 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVector v;
        v.Ex = c.ex;
        v.Ey = c.ey;
        v.Ez = c.ez;
        EXPECT_TRUE(NearUlps(v.NormX(), c.normX, 2));
        EXPECT_TRUE(NearUlps(v.NormY(), c.normY, 2));
    }
}

TEST(FieldTest, MagnitudeStaysFiniteForEveryFiniteFieldWhoseLengthIsFinite)
{
    const Extended max = std::numeric_limits<Extended>::max();
    struct Case {
        const char* name;
        Extended ex, ey, ez;
        Extended magnitude;
    };
    // A finite field may still have an infinite length: (max, max, 0) is sqrt(2) times too long
    // for the type, whereas (-max, 0, 0) must give exactly the length max can hold. NaN has to
    // survive next to a huge component too.
    const Case cases[] = {
        {"3-4-5", 3, -4, 0, 5},
        {"squares overflow", 3e3000L, 4e3000L, 0, 5e3000L},
        {"squares underflow", 3e-3000L, -4e-3000L, 0, 5e-3000L},
        {"Ez counts", 0, 3e4000L, 4e4000L, 5e4000L},
        {"the largest finite component", -max, 0, 0, max},
        {"a length beyond the largest value", max, max, 0, kInf},
        {"NaN", 1e4000L, kNaN, 0, kNaN},
        {"infinite", kInf, 1, 0, kInf},
        {"zero", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(NearUlps(FieldMagnitude(c.ex, c.ey, c.ez), c.magnitude, 2));
    }
}

// Within the range of the squares, the plain formula is kept bit for bit: arrows and texts of
// ordinary scenes stay as they were.
TEST(FieldTest, OrdinaryFieldsKeepThePlainFormulaToTheLastBit)
{
    // The extremes are chosen so that the squares stay in range: 3e2400 squared is 9e4800 and
    // 1e-2000 squared is 1e-4000, both normal values of the 80-bit type. All 49 ordered pairs are
    // tried.
    const Extended components[] = {1, -0.3L, 7.25e-7L, 123456.789L, -1e300L, 1e-2000L, 3e2400L};
    for (const Extended ex : components) {
        for (const Extended ey : components) {
            SCOPED_TRACE(Describe(ex) + ", " + Describe(ey));
            const Extended plain = std::sqrt(ex * ex + ey * ey);
            EXPECT_TRUE(SameValue(FieldMagnitude(ex, ey), plain));
            // Ez is not set, and `plain` has no third term, so the comparisons below rely on a new
            // TVector having Ez = 0.
            TVector v;
            v.Ex = ex;
            v.Ey = ey;
            // Bit equality asks for one division by the length. Multiplying by 1 / plain would
            // round twice and could differ in the last bit.
            EXPECT_TRUE(SameValue(v.NormX(), ex / plain));
            EXPECT_TRUE(SameValue(v.NormY(), ey / plain));
        }
    }
}

// The two terms are exactly 1 and -1, so the sum is a true 0 and not a small remainder, which
// would have a direction.
TEST(FieldTest, ZeroFieldBetweenEqualChargesHasNoDirection)
{
    TVecCalc model;
    AddPoles(model, {{-1, 0, 0, 1}, {1, 0, 0, 1}});
    TVector mid = SampleAt(0, 0);
    model.CalcField(mid);
    EXPECT_TRUE(std::isnan(mid.NormX()));
    EXPECT_TRUE(std::isnan(mid.NormY()));
}

TEST(FieldTest, DistanceIsMeasuredInSpace)
{
    TVecCalc model;
    // 9 + 16 + 144 = 169, the square of 13; without z the result would be 5.
    EXPECT_EQ(model.Distance(Point(0, 0, 0), Point(3, 4, 12)), 13);
    EXPECT_EQ(model.Distance(Point(1, -2, 3), Point(1, -2, 3)), 0);
    EXPECT_EQ(model.Distance(Point(-1, 0, 0), Point(2, 4, 0)), 5);
    EXPECT_TRUE(std::isnan(model.Distance(Point(kNaN, 0, 0), Point(0, 0, 0))));
    EXPECT_EQ(model.Distance(Point(kInf, 0, 0), Point(0, 0, 0)), kInf);

    // A TVector and a TPol are points too.
    const TPol pole(0, 0, 0, 1);
    EXPECT_EQ(model.Distance(pole, SampleAt(0, 2)), 2);
}

// The model against the reference over a scene with poles in and off the plane, at points
// close to the poles (but not near), far away and in between. Each term may differ by about
// an ulp, so sums are compared within 2 ulps per term of the sum of their magnitudes.
TEST(FieldTest, AgreesWithTheReferenceEvaluation)
{
    TVecCalc model;
    AddPoles(model, {{1, 1, 0, 1}, {-2, 1, 0, -1}, {0.5L, -1.5L, 0.3L, 2.5L}, {-0.25L, 2.75L, 0, -0.5L}});
    // Several points sit just outside the near bound: (1.011, 1) is 0.011 from the first pole and
    // (-0.25, 2.7399) is 0.0101 from the last. (0.5, -1.5) lies straight below the pole at height
    // 0.3, whose in-plane terms are 0 there.
    const TPos points[] = {
        Point(0, 0),
        Point(3, -2),
        Point(-2.2L, 1.1L),
        Point(1.011L, 1),
        Point(-2, 1.02L),
        Point(0.5L, -1.5L),
        Point(100, 250),
        Point(-7.3L, -0.01L),
        Point(0.37L, 0.81L),
        Point(-0.25L, 2.7399L),
        Point(1e-9L, -1e-9L),
        Point(17.99L, -11.99L),
    };
    for (const TPos& point : points) {
        SCOPED_TRACE(::testing::Message() << "point (" << Describe(point.X) << ", " << Describe(point.Y) << ")");
        const int32_t count = model.Count();
        // The magnitudes add up without signs because poles of opposite charge can nearly cancel.
        // Terms 1 and -0.999 leave 0.001, and a few ulps of that would be stricter than the
        // rounding of the terms allows; the tolerance is scaled to 1.999 instead.
        Extended refX = 0, refY = 0, magnitudeX = 0, magnitudeY = 0;
        for (int32_t i = 0; i < count; ++i) {
            const TPol& pole = *model.Pols[i];
            for (const int selector : {1, 2}) {
                const Extended expected = ReferenceComponent(model, pole, point, selector);
                const Extended actual = model.FieldComponent(pole, point, static_cast<uint8_t>(selector));
                EXPECT_TRUE(NearUlps(actual, expected, 2)) << "pole " << i << ", selector " << selector;
            }
            const Extended tx = ReferenceComponent(model, pole, point, 1);
            const Extended ty = ReferenceComponent(model, pole, point, 2);
            refX += tx;
            refY += ty;
            magnitudeX += std::fabs(tx);
            magnitudeY += std::fabs(ty);
        }
        TVector sample = SampleAt(point.X, point.Y);
        model.CalcField(sample);
        // With four poles this allows 8 ulps of the summed magnitudes.
        EXPECT_TRUE(NearUlps(sample.Ex, refX, 2 * count, magnitudeX)) << "Ex";
        EXPECT_TRUE(NearUlps(sample.Ey, refY, 2 * count, magnitudeY)) << "Ey";
    }
}

// The field of a pole off the plane, or at a point off it, is the x and y part of
// q (R - P) / |R - P|^3. The expectations are computed another way: the distance by two
// hypotl, cubed by multiplication.
TEST(FieldTest, OffThePlaneTheFieldIsTheInPlanePartOfTheCoulombField)
{
    struct Case {
        const char* name;
        std::vector<PoleValues> poles;
        TPos point;
    };
    const Case cases[] = {
        {"pole above the plane, beside it", {{0, 0, 1, 1}}, Point(1, 0)},
        {"pole below the plane, 3-4 in the plane", {{0, 0, -2, 2}}, Point(3, 4)},
        {"negative pole off the plane", {{1, -1, 0.5L, -1.5L}}, Point(-0.5L, 2)},
        {"point off the plane, pole in it", {{0, 0, 0, 1}}, Point(1, 1, 2)},
        {"both at the same height: as in the plane", {{2, 0, 3, 1}}, Point(0, 0, 3)},
        {"straight below a pole just beyond the near bound", {{0.5L, 0.5L, 0.0101L, 1}}, Point(0.5L, 0.5L)},
        {"straight below a pole far up", {{-3, 2, 4, 1}}, Point(-3, 2)},
        {"straight below one pole, beside another", {{0, 0, 1, 1}, {2, 0, 0, -1}}, Point(0, 0)},
        {"poles in and off the plane", {{1, 1, 0, 1}, {-2, 1, 0.7L, -1}, {0.5L, -1.5L, -0.3L, 2.5L}}, Point(0.25L, 0.4L)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVecCalc model;
        AddPoles(model, c.poles);
        Extended ex = 0, ey = 0, magnitude = 0;
        for (int32_t i = 0; i < model.Count(); ++i) {
            const TPol& pole = *model.Pols[i];
            const Extended dx = c.point.X - pole.X;
            const Extended dy = c.point.Y - pole.Y;
            // Straight below a pole dx and dy are 0, so r is just the height difference and both
            // terms are exactly 0. For two points at equal height the last argument is 0 and the
            // plane's formula remains.
            const Extended r = hypotl(hypotl(dx, dy), c.point.Z - pole.Z);
            const Extended tx = pole.Charge * dx / (r * r * r);
            const Extended ty = pole.Charge * dy / (r * r * r);
            EXPECT_TRUE(NearUlps(model.FieldComponent(pole, c.point, 1), tx, 4)) << "pole " << i << ", x";
            EXPECT_TRUE(NearUlps(model.FieldComponent(pole, c.point, 2), ty, 4)) << "pole " << i << ", y";
            ex += tx;
            ey += ty;
            // One magnitude serves both axes, so it holds the x and the y terms together.
            magnitude += std::fabs(tx) + std::fabs(ty);
        }
        TVector sample = SampleAt(c.point.X, c.point.Y, c.point.Z);
        model.CalcField(sample);
        EXPECT_TRUE(NearUlps(sample.Ex, ex, 4 * model.Count(), magnitude)) << "Ex";
        EXPECT_TRUE(NearUlps(sample.Ey, ey, 4 * model.Count(), magnitude)) << "Ey";
        // Reached when both sums are exactly 0, as straight below a single pole. With a second
        // pole of -1 at x = 2 the sum is -1 * -2 / 2^3 = 0.25 and there is a direction.
        if (ex == 0 && ey == 0) {
            // No direction: no arrow there, and a line that reaches the point ends.
            EXPECT_TRUE(std::isnan(sample.NormX()));
            EXPECT_TRUE(std::isnan(sample.NormY()));
        }
    }
}

// E = -grad phi / k: the field against central differences of the potential, for poles in
// and off the plane and at points in and off it, all 0.3 or more away from every pole. With
// a step of 1e-5 the differences are good to about 1e-9 of the field.
TEST(FieldTest, FieldIsMinusTheGradientOfThePotentialOverTheCoulombFactor)
{
    struct Case {
        const char* name;
        std::vector<PoleValues> poles;
    };
    const Case cases[] = {
        {"example in the plane", {{1, 1, 0, 1}, {-2, 1, 0, -1}}},
        {"one pole above the plane", {{0, 0, 1, 1}}},
        {"poles on both sides of the plane", {{0.5L, -1, 0.8L, 2}, {-1.5L, 0.5L, -0.4L, -1}, {2, 2, 2.5L, 1.5L}}},
        {"in and off the plane", {{1, 1, 0, 1}, {-2, 1, 0.6L, -1}, {0, -2, 0, 0.5L}}},
    };
    const TPos points[] = {Point(0, 0), Point(2.5L, -1.25L), Point(-0.75L, 2.25L), Point(3, 4),
                           Point(0.3L, -0.7L, 0.35L)};
    // The error of a central difference grows with h^2, while a much smaller step loses digits in
    // subtracting two nearly equal potentials.
    const Extended h = 1e-5L;
    for (const Case& c : cases) {
        TVecCalc model;
        AddPoles(model, c.poles);
        for (const TPos& point : points) {
            SCOPED_TRACE(::testing::Message() << c.name << " at (" << Describe(point.X) << ", "
                                              << Describe(point.Y) << ", " << Describe(point.Z) << ")");
            // Moves the point in x and y only; its z is kept, so the differences are taken at the
            // sample's own height.
            const auto potentialAt = [&](Extended dx, Extended dy) {
                return model.Potential(Point(point.X + dx, point.Y + dy, point.Z));
            };
            const Extended gradX = (potentialAt(h, 0) - potentialAt(-h, 0)) / (2 * h);
            const Extended gradY = (potentialAt(0, h) - potentialAt(0, -h)) / (2 * h);
            TVector sample = SampleAt(point.X, point.Y, point.Z);
            model.CalcField(sample);
            // Absolute for fields weaker than 1 and relative for stronger ones, so a weak field
            // doesn't demand more digits than the differences have.
            const Extended tolerance = 1e-8L * std::max<Extended>(1, std::hypot(sample.Ex, sample.Ey));
            EXPECT_NEAR(static_cast<double>(sample.Ex), static_cast<double>(-gradX / CoulombFactor),
                        static_cast<double>(tolerance));
            EXPECT_NEAR(static_cast<double>(sample.Ey), static_cast<double>(-gradY / CoulombFactor),
                        static_cast<double>(tolerance));
        }
    }
}

// Extreme inputs must give the reference's values (often NaN or infinity), never a trap.
TEST(FieldTest, ExtremeValuesFollowTheReference)
{
    // The squares of 1e2400 still fit, but the cube of the distance, about 2.8e7200, does not. The
    // terms become finite / infinity = 0, and a zero field has no direction.
    const Extended huge = 1e2400L;
    const Extended largest = std::numeric_limits<Extended>::max();
    struct Case {
        const char* name;
        std::vector<PoleValues> poles;
        TPos point;
    };
    // Midway between two charges of the largest value the terms are 4 times too big for the type,
    // with opposite signs, so the field is infinity - infinity = NaN while the potential is plain
    // infinity. Opposite largest coordinates overflow already in the subtraction.
    const Case cases[] = {
        {"pole at +infinity", {{kInf, 0, 0, 1}}, Point(0, 0)},
        {"point at -infinity", {{0, 0, 0, 1}}, Point(-kInf, 3)},
        {"pole with NaN z", {{0, 0, kNaN, 1}, {2, 0, 0, 1}}, Point(1, 1)},
        {"NaN charge", {{0, 0, 0, kNaN}}, Point(1, 1)},
        {"far point: the cube overflows", {{0, 0, 0, 1}}, Point(huge, huge)},
        {"terms overflow to opposite infinities", {{0, 0, 0, largest}, {1, 0, 0, largest}}, Point(0.5L, 0)},
        {"point far off the plane", {{0, 0, 0, 1}}, Point(2, 0, kInf)},
        {"opposite largest coordinates", {{largest, 0, 0, 1}}, Point(-largest, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVecCalc model;
        AddPoles(model, c.poles);
        TVector sample = SampleAt(c.point.X, c.point.Y, c.point.Z);
        model.CalcField(sample);
        Extended refX = 0, refY = 0;
        for (int32_t i = 0; i < model.Count(); ++i) {
            refX += ReferenceComponent(model, *model.Pols[i], c.point, 1);
            refY += ReferenceComponent(model, *model.Pols[i], c.point, 2);
        }
        EXPECT_TRUE(NearUlps(sample.Ex, refX, 4)) << "Ex";
        EXPECT_TRUE(NearUlps(sample.Ey, refY, 4)) << "Ey";
        EXPECT_TRUE(NearUlps(model.Potential(c.point), ReferencePotential(model, c.point), 4)) << "potential";
        // The direction is formed from the reference sums, not from the sample, so errors of the
        // components and of the length both enter; hence 8 ulps instead of 4.
        EXPECT_TRUE(NearUlps(sample.NormX(), ReferenceDirection(refX, refY, refX), 8)) << "NormX";
        EXPECT_TRUE(NearUlps(sample.NormY(), ReferenceDirection(refX, refY, refY), 8)) << "NormY";
    }
}

// Creating the model masks the invalid-operation trap and leaves the other traps as they are.
TEST(FieldTest, CreatingTheModelMasksOnlyTheInvalidOperationTrap)
{
    // The whole environment is saved, because the traps set below would otherwise stay enabled for
    // whatever runs next in this thread.
    fenv_t saved;
    fegetenv(&saved);
    // A flag still raised from earlier work would trap at once when its trap is enabled.
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO);
    // Shows that the trap really was enabled; without this the later result would prove nothing
    // about the constructor.
    const bool maskedBefore = InvalidOperationMasked();
    bool maskedAfter = false;
    int divByZeroTrapAfter = 0;
    {
        TVecCalc model;
        maskedAfter = InvalidOperationMasked();
        // fegetexcept returns the set of enabled traps, so a nonzero result means that division by
        // zero still traps.
        divByZeroTrapAfter = fegetexcept() & FE_DIVBYZERO;
    }
    const bool maskedAfterDestruction = InvalidOperationMasked();
    // Restored before the expectations, so that they run with the caller's trap settings; until
    // then the results are only stored.
    fesetenv(&saved);

    EXPECT_FALSE(maskedBefore);
    EXPECT_TRUE(maskedAfter);
    EXPECT_NE(divByZeroTrapAfter, 0) << "the division-by-zero trap must stay as it was";
    EXPECT_TRUE(maskedAfterDestruction) << "the mask stays after the model is gone";
}

} // namespace
