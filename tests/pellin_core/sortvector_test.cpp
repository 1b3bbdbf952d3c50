/*
 * Checks poly_list, a container that owns polymorphic elements in a table of slots, where an
 * element's id is its slot number, and that also iterates them in ascending id order. The tests
 * insert through a small helper, then compare returned ids, iteration order, slot count and
 * highest id, including after erasing, copying and swapping. One long randomised test runs the
 * list beside a plain vector of flags and compares the two at each step. A global count of live
 * elements shows whether the list destroys what it owns.
 */
#include "pellin_core/containers/sortvector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace SortvectorTestFile {

// Raised by both constructors and lowered by the destructor. Tests compare it with an earlier
// reading rather than with 0, so items alive elsewhere don't matter.
int liveElements = 0;

// The smallest element type the list can hold. Its hand-written copy constructor must count as
// well, because clone() goes through it; otherwise destroying a clone would push the count below
// the truth.
class Item : public Pellin::sortvector_el
{
public:
    explicit Item(int value = 0) : value(value) { ++liveElements; }
    Item(const Item& other) : Pellin::sortvector_el(other), value(other.value) { ++liveElements; }
    ~Item() override { --liveElements; }
    std::unique_ptr<Pellin::sortvector_el> clone() const override { return std::make_unique<Item>(*this); }

    int value;
};

using List = Pellin::poly_list<Item>;

// Starts with 256 slots, may reach 16384 and grows 256 at a time.
List timelineList() { return List(256, 16384, 256); }

// Returns the id given, or -1 on refusal. insert() takes the pointer by reference and empties it
// only on success, so a refused item is still held here and dies on return. A requested id of -1
// asks for the lowest free one.
int add(List& list, int requestedId = -1, int value = 0)
{
    auto item = std::make_unique<Item>(value);
    return list.insert(item, requestedId);
}

std::vector<int> ids(const List& list)
{
    std::vector<int> out;
    for (const Item& item : list)
        out.push_back(item.getId());
    return out;
}

TEST(PolyList, AutomaticIdsTakeTheLowestFreeSlot)
{
    List list = timelineList();
    EXPECT_EQ(list.slotCount(), 256u);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.highestId(), -1);
    EXPECT_EQ(add(list), 0);
    EXPECT_EQ(add(list), 1);
    EXPECT_EQ(add(list), 2);
    list.erase(1u);
    EXPECT_FALSE(list.exists(1));
    EXPECT_EQ(add(list), 1);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2}));
}

// Automatic ids against a plain model of the slots through every way a slot is
// filled or freed, copies and swaps among them: the search for the lowest free
// slot starts past the slots known to be taken, and that bound must never pass
// a freed slot.
TEST(PolyList, AutomaticIdsStayTheLowestFreeSlotThroughMixedEdits)
{
    // The fixed seed repeats the same run of edits, so a failing step number can be reached again.
    std::mt19937 random(20270102);
    List list(16, 4096, 16);
    std::vector<bool> taken(4096, false);
    // Scans from 0 on each call and keeps no bound of its own, so it can't share an error with the
    // list's shortcut.
    auto lowestFree = [&taken] {
        int id = 0;
        while (taken[static_cast<std::size_t>(id)])
            ++id;
        return id;
    };
    for (int step = 0; step < 20000; ++step) {
        // Ten equal outcomes set the mix: five add automatically, one asks for an id, two erase by
        // id, one erases a run and one copies and swaps.
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        const int someId = std::uniform_int_distribution<int>(0, 1500)(random);
        if (what < 5) {
            const int expected = lowestFree();
            ASSERT_EQ(add(list), expected) << "step " << step;
            taken[static_cast<std::size_t>(expected)] = true;
        } else if (what < 6) {
            const int got = add(list, someId);
            ASSERT_EQ(got, taken[static_cast<std::size_t>(someId)] ? -1 : someId) << "step " << step;
            // Right in both cases: a refused id was already marked, and an accepted one now is.
            // Ids stay at 1500 or below, well under the 4096 maximum, so a taken slot is the one
            // reason for refusal.
            taken[static_cast<std::size_t>(someId)] = true;
        } else if (what < 8) {
            if (list.exists(static_cast<std::uint32_t>(someId))) {
                list.erase(static_cast<std::uint32_t>(someId));
                taken[static_cast<std::size_t>(someId)] = false;
            }
        } else if (what < 9) {
            // A run of elements erased through iterators, from the first whose id is someId or more.
            auto first = list.begin();
            while (first != list.end() && first->getId() < static_cast<std::uint32_t>(someId))
                ++first;
            auto last = first;
            for (int i = 0; i < 3 && last != list.end(); ++i) {
                // The id has to be read before the erase, which destroys the element. If no id is
                // high enough, first and last both stay at the end and the erase gets an empty
                // range.
                taken[last->getId()] = false;
                ++last;
            }
            list.erase(first, last);
        } else {
            // Sends the contents through copy construction, swap and assignment and back into the
            // same list. The model is left alone, so the next automatic id shows whether the
            // free-slot bound travelled with the slots.
            List copy(list);
            List other(16, 4096, 16);
            other.swap(copy);
            list = other;
        }
        ASSERT_EQ(list.size(), static_cast<std::uint32_t>(std::count(taken.begin(), taken.end(), true)));
    }
}

TEST(PolyList, TableGrowsByStepsUpToItsMaximum)
{
    List list = timelineList();
    // Ids 0 to 255 fill the first 256 slots; the 257th element needs id 256 and forces one step,
    // to 512.
    for (int i = 0; i < 257; ++i)
        ASSERT_EQ(add(list), i);
    EXPECT_EQ(list.slotCount(), 512u);
    for (int i = 257; i < 16384; ++i)
        ASSERT_EQ(add(list), i);
    EXPECT_EQ(list.slotCount(), 16384u);

    auto extra = std::make_unique<Item>(7);
    EXPECT_EQ(list.insert(extra), -1);
    ASSERT_TRUE(extra) << "a refused element stays with the caller";
    EXPECT_EQ(extra->value, 7);
    EXPECT_EQ(list.size(), 16384u);
    EXPECT_EQ(list.highestId(), 16383);
}

TEST(PolyList, RequestedIdsGrowTheTableOrAreRefused)
{
    List list = timelineList();
    // Growth goes in whole steps until the id fits: 256, 512, 768. Slots passed over stay free for
    // later inserts.
    EXPECT_EQ(add(list, 600), 600);
    EXPECT_EQ(list.slotCount(), 768u);
    EXPECT_EQ(list.highestId(), 600);

    auto again = std::make_unique<Item>(1);
    EXPECT_EQ(list.insert(again, 600), -1);
    EXPECT_TRUE(again);
    // Valid ids end at 16383. This refusal still has a side effect, since the table has been
    // enlarged to its maximum by the time the id is turned down.
    EXPECT_EQ(add(list, 16384), -1) << "beyond the maximum";
    EXPECT_EQ(add(list, -2), -1);
    EXPECT_EQ(list.slotCount(), 16384u) << "the table grew as far as it may";
    EXPECT_EQ(add(list, 16383), 16383);
}

TEST(PolyList, ListStaysInAscendingIdOrder)
{
    List list = timelineList();
    for (int id : {5, 1, 3, 9, 0, 4})
        ASSERT_EQ(add(list, id), id);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 3, 4, 5, 9}));
    std::vector<int> backwards;
    // The end iterator refers to no element, so the step back comes before the access. Testing
    // against begin() first also lets the loop end at once on an empty list.
    for (auto it = list.end(); it != list.begin();)
        backwards.push_back((--it)->getId());
    EXPECT_EQ(backwards, (std::vector<int>{9, 5, 4, 3, 1, 0}));
}

TEST(PolyList, ErasingKeepsTheHighestIdAndCount)
{
    const int before = liveElements;
    {
        List list = timelineList();
        // The gaps matter: once 9 is gone the highest id must fall to 7, past the empty slot 8,
        // not simply go down by one.
        for (int id : {2, 7, 9})
            add(list, id);
        list.erase(9u);
        EXPECT_EQ(list.highestId(), 7);
        // Erasing through an iterator returns the following element, here from id 2 to id 7.
        auto next = list.erase(list.begin());
        EXPECT_EQ(next->getId(), 7);
        EXPECT_EQ(list.highestId(), 7);
        EXPECT_EQ(list.size(), 1u);
        list.erase(list.begin(), list.end());
        EXPECT_EQ(list.highestId(), -1);
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(list.exists(7));
        add(list, 3);
        add(list, 4);
    }
    EXPECT_EQ(liveElements, before) << "destroying the list destroys its elements";
}

TEST(PolyList, ErasingThroughABadIteratorThrows)
{
    List list = timelineList();
    add(list, 1);
    EXPECT_THROW(list.erase(list.end()), std::logic_error);
    EXPECT_THROW(list.erase(List::iterator()), std::logic_error);
    EXPECT_EQ(list.size(), 1u);
}

TEST(PolyList, CopiesAreDeepAndKeepIds)
{
    List list = timelineList();
    // Values are ten times the id, so id 4 holds 40 and a later change to the copy can be told
    // from the source.
    for (int id : {4, 0, 600})
        add(list, id, id * 10);
    List copy(list);
    EXPECT_EQ(ids(copy), ids(list));
    EXPECT_EQ(copy.slotCount(), list.slotCount());
    EXPECT_EQ(copy.highestId(), 600);
    EXPECT_NE(&copy.at(4), &list.at(4));
    EXPECT_TRUE(copy.at(4).isInList());
    // Being in a list belongs to the place, not to the value: a clone starts outside any list even
    // when its source is inside one.
    EXPECT_FALSE(list.at(4).clone()->isInList());
    copy.at(4).value = 99;
    EXPECT_EQ(list.at(4).value, 40);
    // The copy holds 0, 4 and 600, so the search for a free slot has to work on it as on the
    // source and give 1.
    EXPECT_EQ(add(copy), 1);

    List assigned = timelineList();
    add(assigned, 3);
    // Assignment replaces and does not merge, so the earlier id 3 must be gone.
    assigned = copy;
    EXPECT_EQ(ids(assigned), (std::vector<int>{0, 1, 4, 600}));
    List moved = timelineList();
    moved.swap(assigned);
    EXPECT_EQ(ids(moved), (std::vector<int>{0, 1, 4, 600}));
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(assigned.begin(), assigned.end());
}

TEST(PolyListDeathTest, AtAnEmptySlotEndsTheProcess)
{
    // This style runs the test binary again for the child process instead of continuing from a
    // bare fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    List list = timelineList();
    // Unlike insert() or a bad erase, at() reports nothing that can be caught. Callers have to
    // know that the id is occupied, for example from exists().
    EXPECT_DEATH(list.at(3), "");
}

} // namespace SortvectorTestFile
