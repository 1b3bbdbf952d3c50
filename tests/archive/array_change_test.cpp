/*
 * Checks how a typed ArrayChange<Lamp> is built from an untyped ArrayChangeSignal. The helpers
 * make the input: lamp() and other() give an object of the wanted class or of a different one, and
 * signalOf() packs the records into a shared change set inside a signal with fixed ids. The tests
 * then read the added, removed and modified lists, and check that a removed object outlives the
 * signal that reported it.
 */
#include "test_objects.h"

#include "archive/array_change.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TestObjects::Lamp;
using TestObjects::Switch;

namespace ArrayChangeTestFile {

using namespace Archive;

PointerBase lamp(qint32 level, std::uint32_t sequence = 0)
{
    auto object = std::make_shared<Lamp>();
    object->level = level;
    return PointerBase(object, sequence);
}

PointerBase other()
{
    return PointerBase(std::make_shared<Switch>());
}

// A record's fields run id, new value, old value, so {5, {}, lamp(50)} is a removal. The signal
// carries database id 4 and array id 12, which the empty-signal test reads back.
ArrayChangeSignal signalOf(std::vector<ArrayObjectChange> records)
{
    auto changes = std::make_shared<ArrayChangeSet>();
    for (ArrayObjectChange& record : records)
        changes->insert(std::move(record));
    return ArrayChangeSignal(4, 12, std::move(changes));
}

std::vector<qint32> levels(const std::vector<ConstObjectPtr<Lamp>>& list)
{
    std::vector<qint32> result;
    for (const auto& entry : list)
        result.push_back(entry->level);
    return result;
}

TEST(ArrayChange, AnEmptySignalGivesEmptyListsWithItsIds)
{
    const ArrayChange<Lamp> empty(signalOf({}));
    EXPECT_EQ(empty.arrayId, 12u);
    EXPECT_EQ(empty.databaseId, 4u);
    EXPECT_TRUE(empty.added.empty() && empty.removed.empty() && empty.modified.empty());
    const ArrayChange<Lamp> none(ArrayChangeSignal{});
    EXPECT_TRUE(none.added.empty() && none.removed.empty() && none.modified.empty());
}

// Each record lands in at most one list, in ascending object id.
TEST(ArrayChange, RecordsAreSplitByWhatTheSlotsHold)
{
    const ArrayChange<Lamp> change(signalOf({
        {9, lamp(90), {}},                        // added
        {2, lamp(20), {}},                        // added
        {5, {}, lamp(50)},                        // removed
        {1, {}, lamp(10)},                        // removed
        {7, lamp(71, 8), lamp(70, 3)},            // modified, old first
        {3, other(), lamp(30)},                   // a lamp replaced by another class
        {4, lamp(40), other()},                   // the reverse
        {6, {}, {}},                              // nothing either side
        {8, {}, PointerBase::marker(1)},          // a marker before, nothing after
        {10, other(), {}},                        // another class added
    }));
    EXPECT_EQ(levels(change.added), (std::vector<qint32>{20, 90}));
    EXPECT_EQ(levels(change.removed), (std::vector<qint32>{10, 50}));
    // Id 7 alone has a lamp on both sides. The ASSERT ends the test on a wrong size, because
    // modified[0] below would otherwise read past the end.
    ASSERT_EQ(change.modified.size(), 1u);
    EXPECT_EQ(change.modified[0].first->level, 70);
    EXPECT_EQ(change.modified[0].first.getSequenceNumber(), 3u);
    EXPECT_EQ(change.modified[0].second->level, 71);
    EXPECT_EQ(change.modified[0].second.getSequenceNumber(), 8u);
}

TEST(ArrayChange, ARemovedEntryKeepsItsLastVersionAlive)
{
    std::unique_ptr<ArrayChange<Lamp>> change;
    {
        // The signal ends with this block, so the removed entry must hold its own reference for
        // the level to be readable afterwards.
        ArrayChangeSignal signal = signalOf({{3, {}, lamp(33)}});
        change = std::make_unique<ArrayChange<Lamp>>(signal);
    }
    ASSERT_EQ(change->removed.size(), 1u);
    EXPECT_EQ(change->removed[0]->level, 33);
}

} // namespace ArrayChangeTestFile
