/*
 * Checks the order, the indices and above all the ownership of TObjectList. The fixture and the
 * element type share one static count of live objects: it is reset before a test, compared along
 * the way, and must be back at 0 once the test's locals are gone. A leak leaves it above 0 and a
 * double destruction takes it below.
 */
#include "platform/base/ObjectList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts its live instances, so a test sees exactly when the list destroys an object.
struct Counted {
    explicit Counted(int id) : Id(id) { ++Alive; }
    ~Counted() { --Alive; }
    // Without a copy constructor the list can only hold the very object it was given, and no copy
    // can distort the count.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    int Id;
    static inline int Alive = 0;
};

class ObjectListTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::Alive = 0; }
    // Runs after the test body has returned, so lists local to the body have already destroyed
    // their objects.
    void TearDown() override { EXPECT_EQ(Counted::Alive, 0) << "the test leaked or double-freed"; }
};

TEST_F(ObjectListTest, AddReturnsConsecutiveIndicesAndKeepsOrder)
{
    TObjectList<Counted> list;
    EXPECT_EQ(list.Count(), 0);
    Counted* a = new Counted(10);
    Counted* b = new Counted(20);
    Counted* c = new Counted(30);
    EXPECT_EQ(list.Add(a), 0);
    EXPECT_EQ(list.Add(b), 1);
    EXPECT_EQ(list.Add(c), 2);
    EXPECT_EQ(list.Count(), 3);
    // Comparing addresses, not ids, shows that the entry is the added object itself.
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], c);
    EXPECT_EQ(Counted::Alive, 3) << "adding must not copy or destroy";
}

// Removing an object deletes its entry and destroys it; the entries behind it move up one
// place. An object that is not in the list, and null, change nothing and destroy nothing.
TEST_F(ObjectListTest, RemoveDestroysTheObjectAndLaterEntriesMoveUp)
{
    // Both markers are negative because real ids start at 0.
    constexpr int kOutsider = -1; // an object that is not in the list
    constexpr int kNull = -2;
    struct Case {
        const char* name;
        int entries;              // objects with the ids 0 to entries - 1
        std::vector<int> removed; // ids, in this order
        std::vector<int> remaining;
    };
    const Case cases[] = {
        {"an entry in the middle", 4, {1}, {0, 2, 3}},
        {"the first and the last entry", 3, {0, 2}, {1}},
        {"every entry", 3, {2, 0, 1}, {}},
        {"an object outside the list, and null", 2, {kOutsider, kNull}, {0, 1}},
        {"an object outside an empty list", 0, {kOutsider}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TObjectList<Counted> list;
            // Keeps the pointers by id, since list indices shift: once id 0 of three is removed,
            // id 2 sits at index 1.
            std::vector<Counted*> objects;
            for (int id = 0; id < c.entries; ++id) {
                objects.push_back(new Counted(id));
                list.Add(objects.back());
            }
            // Lives on the stack, so a list that destroyed it would make the count one too low.
            Counted outsider(99);
            for (const int id : c.removed)
                list.Remove(id == kOutsider ? &outsider : id == kNull ? nullptr
                                                                      : objects[static_cast<size_t>(id)]);

            EXPECT_EQ(Counted::Alive, static_cast<int>(c.remaining.size()) + 1) << "with the outsider";
            // Stops here on a wrong count, so that the loop below does not read past the end of
            // the list.
            ASSERT_EQ(list.Count(), static_cast<int32_t>(c.remaining.size()));
            for (size_t i = 0; i < c.remaining.size(); ++i)
                EXPECT_EQ(list[static_cast<int32_t>(i)]->Id, c.remaining[i]) << "entry " << i;
            // The next index continues after the closed gaps.
            EXPECT_EQ(list.Add(new Counted(100)), static_cast<int32_t>(c.remaining.size()));
        }
        EXPECT_EQ(Counted::Alive, 0);
    }
}

TEST_F(ObjectListTest, PackDropsEmptyEntriesAndKeepsTheOrderOfTheOthers)
{
    // Objects at indices 1 and 4 among four nulls end up at 0 and 1.
    TObjectList<Counted> list;
    list.Add(nullptr);
    list.Add(new Counted(0));
    list.Add(nullptr);
    list.Add(nullptr);
    list.Add(new Counted(1));
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 6) << "empty entries count until packed";

    list.Pack();

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->Id, 0);
    EXPECT_EQ(list[1]->Id, 1);
    EXPECT_EQ(Counted::Alive, 2);

    list.Pack();
    EXPECT_EQ(list.Count(), 2) << "packing twice changes nothing";
}

TEST_F(ObjectListTest, DestroyingTheListDestroysEveryObject)
{
    {
        TObjectList<Counted> list;
        for (int i = 0; i < 5; ++i)
            list.Add(new Counted(i));
        // An empty entry must not disturb the destructor, nor does it add to the count of 5.
        list.Add(nullptr);
        EXPECT_EQ(Counted::Alive, 5);
    }
    EXPECT_EQ(Counted::Alive, 0);
}

TEST_F(ObjectListTest, ClearDestroysEveryObjectAndEmptiesTheList)
{
    TObjectList<Counted> list;
    list.Add(new Counted(0));
    list.Add(new Counted(1));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Counted::Alive, 0);
    // Indices start again at 0 after Clear, and the list can be used further.
    EXPECT_EQ(list.Add(new Counted(2)), 0);
}

// Inserting where an entry was removed gives back the former order.
TEST_F(ObjectListTest, InsertPutsTheObjectAtItsIndexAndLaterEntriesMoveDown)
{
    struct Case {
        const char* name;
        int32_t index;
        std::vector<int> ids; // afterwards
    };
    // Indices 0 to 3 are places in a list of three, 3 being the end. Both 7 and -1 fall outside
    // and put the object at index 3.
    const Case cases[] = {
        {"first", 0, {9, 0, 1, 2}},
        {"middle", 1, {0, 9, 1, 2}},
        {"end", 3, {0, 1, 2, 9}},
        {"beyond the end appends", 7, {0, 1, 2, 9}},
        {"negative appends", -1, {0, 1, 2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TObjectList<Counted> list;
        for (int i = 0; i < 3; ++i)
            list.Add(new Counted(i));
        Counted* inserted = new Counted(9);
        list.Insert(c.index, inserted);

        std::vector<int> ids;
        for (int32_t i = 0; i < list.Count(); ++i)
            ids.push_back(list[i]->Id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(list[list.IndexOf(inserted)], inserted);
        EXPECT_EQ(Counted::Alive, 4) << "inserting must not copy or destroy";
    }
    // The list of the last round is gone by now, so the count includes nothing it still holds.
    EXPECT_EQ(Counted::Alive, 0) << "the list owns the inserted object";
}

TEST_F(ObjectListTest, IndexOfFindsTheEntryAndNothingForAnAbsentObject)
{
    TObjectList<Counted> list;
    Counted* a = new Counted(0);
    Counted* b = new Counted(1);
    list.Add(a);
    list.Add(b);
    Counted outsider(2);
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(b), 1);
    // An absent object gives -1, and so does null, as this list has no empty entry.
    EXPECT_EQ(list.IndexOf(&outsider), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    // This destroys a, so only b may be looked up afterwards; it has moved from index 1 to 0.
    list.Remove(a);
    EXPECT_EQ(list.IndexOf(b), 0);
}

} // namespace
