/*
 * Exercises how a pole set takes in, refuses, finds, removes and counts poles. The fixture puts a
 * fresh model in the global VecCalc before each test and deletes it afterwards, and model()
 * reaches it from the test bodies. AddPol returns the new pole's index, or -1 when PolExists finds
 * the place taken. Pols.Add goes straight to the list, which lets the tests plant entries that
 * AddPol would not have made.
 */
#include "field/Vektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// The duplicate test of AddPol always looks at the global model, so these tests work on it.
class PoleSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but TearDown still runs and clears the leftover
        // model, so the next test starts from null.
        ASSERT_EQ(VecCalc, nullptr) << "a previous test left the global model behind";
        VecCalc = new TVecCalc;
    }
    void TearDown() override
    {
        delete VecCalc;
        VecCalc = nullptr;
    }

    // Dereferences the global on each call, so it stays right when a loop swaps the model; a
    // reference held across such a swap would dangle.
    TVecCalc& model() { return *VecCalc; }
};

TEST_F(PoleSetTest, NewModelHasTheDefaults)
{
    EXPECT_EQ(model().Count(), 0);
    EXPECT_EQ(model().ArraySize, 500);
    EXPECT_EQ(model().StepSize, 0.05L);
    EXPECT_TRUE(model().LinesX.empty());
    EXPECT_TRUE(model().LinesY.empty());
}

TEST_F(PoleSetTest, PoleConstructorStoresItsArgumentsInOrder)
{
    const TPol pole(1.5L, -2.5L, 3.25L, -4);
    EXPECT_EQ(pole.X, 1.5L);
    EXPECT_EQ(pole.Y, -2.5L);
    EXPECT_EQ(pole.Z, 3.25L);
    EXPECT_EQ(pole.Charge, -4);
}

TEST_F(PoleSetTest, AddPolReturnsTheIndexAndRefusesATakenPlace)
{
    EXPECT_EQ(model().AddPol(1, 1, 0, 1), 0);
    EXPECT_EQ(model().AddPol(-2, 1, 0, -1), 1);
    EXPECT_EQ(model().AddPol(1, 1, 0, 1), -1);
    EXPECT_EQ(model().AddPol(-2, 1, 0, -1), -1);
    ASSERT_EQ(model().Count(), 2);

    const TPol& second = *model().Pols[1];
    EXPECT_EQ(second.X, -2);
    EXPECT_EQ(second.Y, 1);
    EXPECT_EQ(second.Z, 0);
    EXPECT_EQ(second.Charge, -1);
}

// The place of a pole is a box of +-0.1 on every axis, open at its faces; the charge plays
// no part.
TEST_F(PoleSetTest, TakenPlaceIsAnOpenBoxAroundEveryPole)
{
    struct Case {
        const char* name;
        Extended x, y, z, charge;
        bool taken;
    };
    // Measured against a pole at (1, 1, 0): 1.09 is off by 0.09 on each axis, so the place is
    // taken although the distance exceeds 0.1, while 0.15 on z alone is enough to free it.
    const Case cases[] = {
        {"same place, same charge", 1, 1, 0, 1, true},
        {"same place, other charge", 1, 1, 0, -7, true},
        {"corner of the box, 0.156 away", 1.09L, 1.09L, 0.09L, 5, true},
        {"opposite corner of the box", 0.91L, 0.91L, -0.09L, 5, true},
        {"beyond the box in x", 1.2L, 1, 0, 5, false},
        {"beyond the box in z only", 1, 1, 0.15L, 5, false},
        {"beyond the box in y only", 1, 0.85L, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new model because an accepted pole would stay and could block a later
        // case. TearDown deletes the last one.
        delete VecCalc;
        VecCalc = new TVecCalc;
        ASSERT_EQ(model().AddPol(1, 1, 0, 1), 0);

        EXPECT_EQ(model().PolExists(c.x, c.y, c.z, 0.1L), c.taken);
        EXPECT_EQ(model().AddPol(c.x, c.y, c.z, c.charge), c.taken ? -1 : 1);
        EXPECT_EQ(model().Count(), c.taken ? 1 : 2);
    }
}

TEST_F(PoleSetTest, PolExistsIsStrictAtTheTolerance)
{
    model().AddPol(0, 0, 0, 1);
    EXPECT_FALSE(model().PolExists(0.1L, 0, 0, 0.1L));
    EXPECT_FALSE(model().PolExists(0, -0.1L, 0, 0.1L));
    EXPECT_FALSE(model().PolExists(0, 0, 0.1L, 0.1L));
    // With the pole at the origin the difference is the coordinate itself, without rounding, so
    // the largest value below 0.1 tests the strict comparison exactly.
    EXPECT_TRUE(model().PolExists(std::nextafter(0.1L, 0.0L), 0, 0, 0.1L));
    EXPECT_FALSE(model().PolExists(0, 0, 0, 0)) << "nothing lies closer than 0";
}

TEST_F(PoleSetTest, PolExistsLooksAtTheGlobalModel)
{
    model().AddPol(5, 5, 0, 1);
    TVecCalc other;
    EXPECT_TRUE(other.PolExists(5, 5, 0, 0.1L));
    // The refusal comes from the pole in the global model; the other model is still empty.
    EXPECT_EQ(other.AddPol(5, 5, 0, 1), -1);
    EXPECT_EQ(other.Count(), 0);

    // A pole only in the other model does not block the global one.
    other.Pols.Add(new TPol(-3, -3, 0, 1));
    EXPECT_FALSE(model().PolExists(-3, -3, 0, 0.1L));
    EXPECT_EQ(model().AddPol(-3, -3, 0, 1), 1);
}

TEST_F(PoleSetTest, RemovalDestroysThePoleAndLaterPolesMoveUp)
{
    model().AddPol(0, 0, 0, 1);
    model().AddPol(1, 0, 0, 2);
    model().AddPol(2, 0, 0, 3);
    model().AddPol(3, 0, 0, 4);

    // Remove takes the pole, not its index. The four distinct charges show which pole went and
    // that the rest kept their order.
    model().Pols.Remove(model().Pols[1]);

    ASSERT_EQ(model().Count(), 3);
    EXPECT_EQ(model().Pols[0]->Charge, 1);
    EXPECT_EQ(model().Pols[1]->Charge, 3);
    EXPECT_EQ(model().Pols[2]->Charge, 4);
    // The freed place can be taken again and the new pole goes to the end.
    EXPECT_FALSE(model().PolExists(1, 0, 0, 0.1L));
    EXPECT_EQ(model().AddPol(1, 0, 0, 9), 3);
}

TEST_F(PoleSetTest, CountDropsEmptyEntries)
{
    model().AddPol(0, 0, 0, 1);
    model().Pols.Add(nullptr);
    model().AddPol(1, 0, 0, 2);
    // The null entry is gone from the list, not merely left uncounted: the pole added third now
    // sits at index 1. Indices taken earlier may therefore shift.
    EXPECT_EQ(model().Count(), 2);
    EXPECT_EQ(model().Pols[1]->Charge, 2);
}

TEST_F(PoleSetTest, ChargeZeroPoleIsAMemberLikeAnyOther)
{
    EXPECT_EQ(model().AddPol(0, 0, 0, 0), 0);
    EXPECT_EQ(model().Count(), 1);
    EXPECT_TRUE(model().PolExists(0, 0, 0, 0.1L));
    EXPECT_EQ(model().AddPol(0.05L, 0, 0, 1), -1);
}

// Any extended value is stored. A NaN difference is no match, so a pole with a NaN coordinate
// never blocks a place and never is blocked; inf - inf is NaN as well.
TEST_F(PoleSetTest, NonFiniteCoordinatesAreStoredAndNeverMatch)
{
    struct Case {
        const char* name;
        Extended x, y, z;
    };
    const Case cases[] = {
        {"NaN x", kNaN, 0, 0},
        {"NaN y", 0, kNaN, 0},
        {"NaN z", 0, 0, kNaN},
        {"infinite x", kInf, 0, 0},
        {"infinite z", 0, 0, -kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete VecCalc;
        VecCalc = new TVecCalc;

        EXPECT_EQ(model().AddPol(c.x, c.y, c.z, 1), 0);
        EXPECT_FALSE(model().PolExists(c.x, c.y, c.z, 0.1L));
        EXPECT_EQ(model().AddPol(c.x, c.y, c.z, 1), 1) << "the same place again is not taken";
        // The origin differs from the stored pole on one axis only, so a single NaN or infinite
        // difference is enough to prevent a match.
        EXPECT_FALSE(model().PolExists(0, 0, 0, 0.1L));
        EXPECT_EQ(model().AddPol(0, 0, 0, 1), 2);
        ASSERT_EQ(model().Count(), 3);

        const TPol& stored = *model().Pols[0];
        // NaN never equals itself, so the values are compared by class.
        EXPECT_EQ(std::isnan(stored.X), std::isnan(c.x));
        EXPECT_EQ(std::isnan(stored.Y), std::isnan(c.y));
        EXPECT_EQ(std::isnan(stored.Z), std::isnan(c.z));
        if (std::isinf(c.x)) {
            EXPECT_EQ(stored.X, c.x);
        }
        if (std::isinf(c.z)) {
            EXPECT_EQ(stored.Z, c.z);
        }
    }
}

TEST_F(PoleSetTest, HugeValuesAreStoredUnchanged)
{
    const Extended huge = std::numeric_limits<Extended>::max();
    EXPECT_EQ(model().AddPol(huge, -huge, 1e-4000L, -huge), 0);
    const TPol& stored = *model().Pols[0];
    EXPECT_EQ(stored.X, huge);
    EXPECT_EQ(stored.Y, -huge);
    EXPECT_EQ(stored.Z, 1e-4000L);
    EXPECT_EQ(stored.Charge, -huge);
    // The x and y differences are exactly 0, and 1e-4000 on z is far inside the tolerance.
    EXPECT_TRUE(model().PolExists(huge, -huge, 0, 0.1L));
}

} // namespace
