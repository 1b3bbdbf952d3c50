#include "project_fixture.h"

#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/row_link_index.h"
#include "model/core/fix_or_group_key.h"

#include <vector>

namespace RowLinkIndexTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

using Elements = RowLinkIndex::Elements;

// One change to an index: a link made (insert) or taken away.
struct Change
{
    bool insert;
    std::uint64_t key;
    std::uint32_t timeline;
    std::uint32_t index;
};

void apply(RowLinkIndex& index, const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        if (change.insert)
            index.insert(change.key, change.timeline, change.index);
        else
            index.erase(change.key, change.timeline, change.index);
    }
}

// The index every case starts from: key 7 in two timelines, key 9 in one.
RowLinkIndex original()
{
    RowLinkIndex index;
    apply(index, {{true, 7, 1, 0}, {true, 7, 1, 4}, {true, 7, 2, 3}, {true, 9, 1, 5}});
    return index;
}

struct CopyCase
{
    const char* name;
    std::vector<Change> onCopy;
    // What the copy then holds for keys 7 and 9 (empty: no entry).
    Elements key7;
    Elements key9;
};

const Elements* orEmpty(const RowLinkIndex& index, std::uint64_t key)
{
    static const Elements none;
    const Elements* found = index.find(key);
    return found ? found : &none;
}

// A copy takes the links of the index it was made from; whatever is changed
// in the copy afterwards never shows in the original, which other threads
// may be reading as the committed record.
TEST(RowLinkIndex, ACopyChangesWithoutChangingItsOriginal)
{
    const std::vector<CopyCase> cases = {
        {"a link added to a shared key", {{true, 7, 2, 8}}, {{1, {0, 4}}, {2, {3, 8}}}, {{1, {5}}}},
        {"a link taken from a shared key", {{false, 7, 1, 0}}, {{1, {4}}, {2, {3}}}, {{1, {5}}}},
        {"a key's last link taken", {{false, 9, 1, 5}}, {{1, {0, 4}}, {2, {3}}}, {}},
        {"a timeline's last link of a key taken", {{false, 7, 2, 3}}, {{1, {0, 4}}}, {{1, {5}}}},
        {"a new key", {{true, 11, 3, 1}}, {{1, {0, 4}}, {2, {3}}}, {{1, {5}}}},
        {"a link that is not there taken", {{false, 7, 1, 9}, {false, 8, 1, 0}}, {{1, {0, 4}}, {2, {3}}}, {{1, {5}}}},
        {"a key emptied and made again", {{false, 9, 1, 5}, {true, 9, 4, 2}}, {{1, {0, 4}}, {2, {3}}}, {{4, {2}}}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RowLinkIndex before = original();
        RowLinkIndex copy = before;
        EXPECT_EQ(copy, before);
        apply(copy, c.onCopy);
        EXPECT_EQ(*orEmpty(copy, 7), c.key7);
        EXPECT_EQ(*orEmpty(copy, 9), c.key9);
        EXPECT_EQ(before, original()) << "the original kept its links";
        EXPECT_EQ(*orEmpty(before, 7), (Elements{{1, {0, 4}}, {2, {3}}}));
        EXPECT_EQ(*orEmpty(before, 9), (Elements{{1, {5}}}));
    }
}

TEST(RowLinkIndex, IndexesCompareByTheirLinks)
{
    RowLinkIndex made;
    apply(made, {{true, 9, 1, 5}, {true, 7, 2, 3}, {true, 7, 1, 4}, {true, 7, 1, 0}});
    EXPECT_EQ(made, original()) << "made apart, in another order";
    RowLinkIndex other = original();
    other.erase(7, 1, 4);
    EXPECT_NE(other, original());
    other.insert(7, 1, 4);
    EXPECT_EQ(other, original());
    other.erase(9, 1, 5);
    EXPECT_EQ(other.find(9), nullptr) << "a key without links has no entry";
    EXPECT_NE(other, original());
}

class RowLinksInEditsTest : public ProjectTest
{
};

// The links an edit changes stay as they were in the committed record until
// the edit commits, and a cancelled edit leaves them whole.
TEST_F(RowLinksInEditsTest, TheCommittedLinksChangeOnlyWhenTheEditCommits)
{
    activate();
    const std::uint64_t row = FixOrGroupKey::makeGroup(12).toUInt64();
    edit([&] {
        UsageTracker::setTimelineRowLinked(row, 1, 0, true);
        UsageTracker::setTimelineRowLinked(row, 2, 6, true);
    });
    const UsageTracker::TimelineElements committed{{1, {0}}, {2, {6}}};
    ASSERT_EQ(UsageTracker::getRowLinkTimelines(row), committed);
    {
        Archive::EditContext context;
        UsageTracker::setTimelineRowLinked(row, 1, 0, false);
        UsageTracker::setTimelineRowLinked(row, 2, 7, true);
        EXPECT_EQ(UsageTracker::getRowLinkTimelines(row), (UsageTracker::TimelineElements{{2, {6, 7}}}))
            << "the edit sees its own links";
        EXPECT_EQ(*record<TimelineUsage>()->elementsByRowKey.find(row), committed);
        context.cancel();
    }
    EXPECT_EQ(UsageTracker::getRowLinkTimelines(row), committed);
    edit([&] { UsageTracker::setTimelineRowLinked(row, 1, 0, false); });
    EXPECT_EQ(UsageTracker::getRowLinkTimelines(row), (UsageTracker::TimelineElements{{2, {6}}}));
}

} // namespace RowLinkIndexTestFile
