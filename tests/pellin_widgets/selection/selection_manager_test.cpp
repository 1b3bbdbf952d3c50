/*
 * Checks how the ids selected in each array change and how those changes are announced. Most tests
 * drive one manager with two arrays, while a listener stores every selectionChanged signal as a
 * pair of sets, so a test can assert both the state and the number of announcements. The others
 * walk a change set through a visitor, or record the lock hooks beside the signal to compare their
 * order.
 */
#include "pellin_widgets/selection/selection_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace SelectionManagerTestFile {

// Ids of one array in an announced change set, ascending.
std::vector<std::uint32_t> idsOf(const IdChangeSet& changes, std::uint32_t arrayId)
{
    std::vector<std::uint32_t> ids;
    changes.forArray(arrayId, [&](const Pellin::Bitvector& set) {
        for (auto id = set.find_first(); id != Pellin::Bitvector::npos; id = set.find_next(id))
            ids.push_back(std::uint32_t(id));
    });
    return ids;
}

// Keeps one pair per signal in the order emitted, deselected ids first and selected ids second.
// The lambda captures this, so the object must stay at its address while the manager can emit.
struct Announcements
{
    explicit Announcements(SelectionManager& manager)
    {
        QObject::connect(&manager, &SelectionManager::selectionChanged,
                         [this](const IdChangeSet& deselected, const IdChangeSet& selected) {
                             batches.emplace_back(deselected, selected);
                         });
    }
    std::vector<std::pair<IdChangeSet, IdChangeSet>> batches;
};

struct SelectionManagerTest : ::testing::Test
{
    // Declared before heard, whose initialiser connects to it: members are built in declaration
    // order. Each pair is an array id and its capacity, so array 2 takes ids 0 to 1999.
    SelectionManager manager{{{2, 2000}, {5, 1867}}};
    Announcements heard{manager};
};

TEST_F(SelectionManagerTest, ClearAndSelectOfTheOneSelectedIdAnnouncesNothing)
{
    manager.select(2, 7, SelectionManager::ClearAndSelect);
    ASSERT_EQ(heard.batches.size(), 1u);
    EXPECT_EQ(idsOf(heard.batches[0].second, 2), std::vector<std::uint32_t>{7});
    // The outcome equals the current state, {7}, so the count stays at 1 although the flags
    // include a clear.
    manager.select(2, 7, SelectionManager::ClearAndSelect);
    EXPECT_EQ(heard.batches.size(), 1u);
    manager.select(2, 9, SelectionManager::ClearAndSelect);
    ASSERT_EQ(heard.batches.size(), 2u);
    EXPECT_EQ(idsOf(heard.batches[1].first, 2), std::vector<std::uint32_t>{7});
    EXPECT_EQ(idsOf(heard.batches[1].second, 2), std::vector<std::uint32_t>{9});
}

TEST_F(SelectionManagerTest, ALockedBatchIsAnnouncedOnceWithoutIdsThatWentBothWays)
{
    manager.lock();
    manager.select(2, 3, SelectionManager::Select);
    manager.select(2, 4, SelectionManager::Select);
    // Id 3 was off before the lock and is off again now, so it has no net change and only id 4 is
    // left to announce for array 2.
    manager.select(2, 3, SelectionManager::Deselect);
    manager.select(5, 1, SelectionManager::Select);
    EXPECT_TRUE(heard.batches.empty());
    manager.unlock();
    ASSERT_EQ(heard.batches.size(), 1u);
    EXPECT_FALSE(heard.batches[0].first.containsArray(2));
    EXPECT_EQ(idsOf(heard.batches[0].second, 2), std::vector<std::uint32_t>{4});
    EXPECT_EQ(idsOf(heard.batches[0].second, 5), std::vector<std::uint32_t>{1});
    // NoId asks whether the array has any selected id; id 4 makes that true.
    EXPECT_TRUE(manager.isSelected(2, Pellin::NoId));
    EXPECT_FALSE(manager.isSelected(2, 3));
}

TEST_F(SelectionManagerTest, SelectAndDeselectTogetherToggleEachId)
{
    manager.select(2, 1, SelectionManager::Select);
    Pellin::Bitvector ids(2000);
    ids.set(1);
    ids.set(2);
    // With both flags each id flips from its own state: 1 was on and goes off, 2 was off and goes
    // on.
    manager.selectIds(2, ids, SelectionManager::Select | SelectionManager::Deselect);
    EXPECT_FALSE(manager.isSelected(2, 1));
    EXPECT_TRUE(manager.isSelected(2, 2));
    // An empty set or an unknown id does nothing, not even an announcement.
    const std::size_t before = heard.batches.size();
    manager.selectIds(2, Pellin::Bitvector(), SelectionManager::Select);
    manager.select(2, Pellin::NoId, SelectionManager::Select);
    EXPECT_EQ(heard.batches.size(), before);
}

TEST_F(SelectionManagerTest, IdsBeyondAnArraysCapacityAndUnknownArraysAreIgnored)
{
    manager.select(2, 2000, SelectionManager::Select);
    manager.select(9, 1, SelectionManager::Select);
    EXPECT_TRUE(heard.batches.empty());
    EXPECT_EQ(manager.selection(9).size(), 0u);
    EXPECT_FALSE(manager.isSelected(9, Pellin::NoId));
}

TEST_F(SelectionManagerTest, ClearingEveryArrayAnnouncesAllThatWasSelected)
{
    manager.select(2, 5, SelectionManager::Select);
    manager.select(5, 6, SelectionManager::Select);
    // NoId in place of an array id clears all arrays in one step: the two selects made batches 0
    // and 1, and both arrays share batch 2.
    manager.clearSelection(Pellin::NoId);
    ASSERT_EQ(heard.batches.size(), 3u);
    EXPECT_EQ(idsOf(heard.batches[2].first, 2), std::vector<std::uint32_t>{5});
    EXPECT_EQ(idsOf(heard.batches[2].first, 5), std::vector<std::uint32_t>{6});
    EXPECT_TRUE(heard.batches[2].second.isEmpty());
}

TEST(IdChangeSet, AVisitorSeesTheIdsOfTheArraysItAccepts)
{
    IdChangeSet changes;
    changes.entry(5).resize(10);
    changes.entry(5).set(8);
    changes.entry(2).resize(10);
    changes.entry(2).set(3);
    changes.entry(2).set(1);
    struct Recorder : IdChangeSet::Visitor
    {
        bool accept(std::uint32_t arrayId) override { return arrayId != 7; }
        void visit(std::uint32_t arrayId, std::uint32_t objectId) override { seen.emplace_back(arrayId, objectId); }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
    } recorder;
    changes.visit(recorder);
    // Arrays and ids come in ascending order, although entry 5 was filled before entry 2 and id 3
    // before id 1.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {{2, 1}, {2, 3}, {5, 8}};
    EXPECT_EQ(recorder.seen, expected);
}

TEST_F(SelectionManagerTest, AnEmptySetDoesNothingButAnAllClearSetWithClearEmptiesTheArray)
{
    manager.select(2, 3, SelectionManager::Select);
    // The size of the set decides, not its number of set bits: with size zero even Clear is
    // skipped, while 2000 bits that are all off still count as a request.
    manager.selectIds(2, Pellin::Bitvector(), SelectionManager::Clear);
    EXPECT_TRUE(manager.isSelected(2, 3));
    EXPECT_EQ(heard.batches.size(), 1u);
    manager.selectIds(2, Pellin::Bitvector(2000), SelectionManager::Clear);
    EXPECT_FALSE(manager.isSelected(2, Pellin::NoId));
    ASSERT_EQ(heard.batches.size(), 2u);
    EXPECT_EQ(idsOf(heard.batches[1].first, 2), std::vector<std::uint32_t>{3});
}

// Records the hooks in the order they run, beside the announcements.
class HookedManager : public SelectionManager
{
public:
    HookedManager() : SelectionManager({{2, 2000}})
    {
        connect(this, &SelectionManager::selectionChanged, [this] { events.push_back("announced"); });
    }
    std::vector<std::string> events;

protected:
    void lockAcquired() override { events.push_back("acquired"); }
    void lockReleased() override { events.push_back("released"); }
    void aboutToEmitChanges(const IdChangeSet&, const IdChangeSet&) override { events.push_back("about"); }
};

TEST(SelectionManagerLock, NestedLocksAnnounceOnceAtTheOutermostUnlockAfterTheRelease)
{
    HookedManager manager;
    manager.lock();
    manager.lock();
    manager.select(2, 1, SelectionManager::Select);
    manager.unlock();
    // The inner unlock leaves the outer lock in force, so neither the release nor the pending
    // select shows yet.
    EXPECT_EQ(manager.events, std::vector<std::string>{"acquired"});
    manager.unlock();
    const std::vector<std::string> expected = {"acquired", "released", "about", "announced"};
    EXPECT_EQ(manager.events, expected);
    // An unbalanced unlock only warns: the next batch still locks and announces.
    manager.unlock();
    EXPECT_EQ(manager.events, expected);
    manager.lock();
    manager.select(2, 2, SelectionManager::Select);
    // The one extra event is "acquired" from the new lock; the select stays pending until the
    // unlock.
    EXPECT_EQ(manager.events.size(), expected.size() + 1);
    manager.unlock();
    EXPECT_EQ(manager.events.back(), "announced");
}

} // namespace SelectionManagerTestFile
