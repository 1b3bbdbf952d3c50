/*
 * Drives the usage tracker through activation and edits on a test project and checks what it
 * counts for row links and timeline elements. The helpers build elements in memory, the edits hand
 * them to UsageTracker to be added, replaced or removed, and the checks read the result through
 * its queries or straight from the records. Most cases activate an empty project and use timeline
 * and element numbers that belong to no stored timeline; the last one stores a timeline first, so
 * that activation has elements to record. Whole-state checks compare copies of four records taken
 * before and after a step.
 */
#include "project_fixture.h"

#include "appengine/usage_tracker/interface_records.h"
#include "appengine/usage_tracker/layout_records.h"
#include "appengine/usage_tracker/output_records.h"
#include "appengine/usage_tracker/trigger_records.h"
#include "model/core/fix_or_group_key.h"
#include "model/programming/media_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/timeline.h"

namespace TimelineUsageTestFile {

using namespace UsageRecords;
using UsageTrackerTest::ProjectTest;

// Byte 3 is written even when extra is left out, so a key made without it holds 0 there. The tests
// vary it for kind 13, where it takes part in which features are counted.
FixOrGroupKey rowKey(std::uint8_t kind, std::uint16_t value, std::uint8_t extra = 0)
{
    FixOrGroupKey key = FixOrGroupKey::make(kind, value);
    key.bytes()[3] = extra;
    return key;
}

// A row may be listed twice: the live video element below is given the key (4, 6) twice, and
// matrix 6 still counts 1.
TimelineEl element(std::int32_t type, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl el;
    el.setType(type);
    for (const FixOrGroupKey& row : rows)
        el.linkedRows.insert(row);
    return el;
}

// The type is set inside element() before the media parameters are reached, so the parameters
// asked for match the element's type.
TimelineEl mediaElement(std::uint32_t clip, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl el = element(TimelineElMedia, rows);
    el.parametersAs<MediaParameters>()->clipId = clip;
    return el;
}

// Names in angle brackets within the text are the slots the tracker counts. The font may be
// TextProperties::NoFont.
TimelineEl textElement(std::uint32_t font, const QString& text, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl el = element(TimelineElText, rows);
    el.parametersAs<TextParameters>()->properties.fontId = font;
    el.parametersAs<TextParameters>()->text.setText(text);
    return el;
}

class TimelineUsageTest : public ProjectTest
{
protected:
    // Everything an element records, for comparing before and after.
    struct Snapshot
    {
        TimelineUsage timelines;
        GuiFeatureUsage features;
        TextSlotUsage textSlots;
        PixelMatrixUsage matrices;
        bool operator==(const Snapshot&) const = default;
    };
    // Copies the records out instead of keeping pointers to them, so a snapshot taken before an
    // edit can still be compared with the state after it.
    static Snapshot snapshot()
    {
        return {*record<TimelineUsage>(), *record<GuiFeatureUsage>(), *record<TextSlotUsage>(),
                *record<PixelMatrixUsage>()};
    }
};

TEST_F(TimelineUsageTest, OwnRowLinksAreCounted)
{
    activate();
    const std::uint64_t row = rowKey(5, 3).toUInt64();
    edit([&] {
        UsageTracker::setTimelineRowLinked(row, 1, 0, true);
        UsageTracker::setTimelineRowLinked(row, 1, 1, true);
    });
    // Timeline 1, then row value 3: elements 0 and 1 both link the row, hence 2.
    EXPECT_EQ(UsageTracker::getRowLinkCounts().at(1).at(3), 2u);
    edit([&] { UsageTracker::setTimelineRowLinked(row, 1, 0, false); });
    // Element 1 still holds the row, so losing one of two links must not report it as unlinked.
    EXPECT_FALSE(UsageTracker::isTimelineRowUnlinked(1, 3));
    EXPECT_EQ(UsageTracker::getRowLinkElements(row, 1), (IdSet{1}));
    edit([&] { UsageTracker::setTimelineRowLinked(row, 1, 1, false); });
    EXPECT_TRUE(UsageTracker::isTimelineRowUnlinked(1, 3));
    EXPECT_TRUE(UsageTracker::getRowLinkTimelines(row).empty());
    const Snapshot before = snapshot();
    // This link was never made. Taking it away must leave the records equal, with no count lowered
    // and no empty entry added.
    edit([&] { UsageTracker::setTimelineRowLinked(rowKey(5, 9).toUInt64(), 1, 4, false); });
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TimelineUsageTest, MediaOutputsFollowTheElement)
{
    activate();
    // The three rows differ in kind but share value 3, so clip 8 gets a single entry for 3, with
    // both of its counts at 1.
    const TimelineEl media = mediaElement(8, {rowKey(14, 3), rowKey(19, 3), rowKey(16, 3)});
    edit([&] { UsageTracker::addTimelineElementUsage(2, 5, media); });
    const auto& targets = record<TimelineUsage>()->mediaClipTargets;
    // Stops the test before at(8) could throw. The reference belongs to the record as it is now,
    // so the checks after the next edit fetch the record again.
    ASSERT_EQ(targets.count(8), 1u);
    EXPECT_EQ(targets.at(8).at(3), std::make_pair(1u, 1u));
    EXPECT_EQ(UsageTracker::getMediaClipOutputUsers(3), (std::set<std::pair<std::uint32_t, std::uint32_t>>{{8, 3}}));
    EXPECT_EQ(UsageTracker::getMediaClipUsers(8).at(2), (IdSet{5}));
    EXPECT_TRUE(UsageTracker::isUsedByTimeline(7, 8));
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(32), 1u);

    // Another clip moves the element and its outputs.
    const TimelineEl other = mediaElement(9, {rowKey(14, 3), rowKey(19, 3), rowKey(16, 3)});
    // The old element comes first and the new one second; the old one tells the tracker which
    // entries to take away, here those of clip 8.
    edit([&] { UsageTracker::updateTimelineUsage(2, 5, &media, &other); });
    EXPECT_EQ(record<TimelineUsage>()->mediaClipTargets.count(8), 0u);
    EXPECT_TRUE(UsageTracker::getMediaClipUsers(8).empty());
    EXPECT_EQ(UsageTracker::getMediaClipOutputUsers(3), (std::set<std::pair<std::uint32_t, std::uint32_t>>{{9, 3}}));

    // Removal needs the element as last recorded. That is the one with clip 9, since the update
    // replaced the first.
    edit([&] { UsageTracker::removeTimelineElementUsage(2, 5, other); });
    // A clip without targets loses its entry; it does not stay behind with zero counts.
    EXPECT_TRUE(record<TimelineUsage>()->mediaClipTargets.empty());
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(32));
}

TEST_F(TimelineUsageTest, AnIdenticalReplacementChangesNothing)
{
    activate();
    TimelineEl text = textElement(4, "Hello <Title>", {rowKey(13, 2, 5), rowKey(19, 1)});
    text.value4 = 7;
    TimelineEl video = element(TimelineElLiveVideo, {rowKey(4, 6), rowKey(4, 6)});
    edit([&] {
        UsageTracker::addTimelineElementUsage(1, 0, text);
        UsageTracker::addTimelineElementUsage(1, 1, video);
    });
    const Snapshot before = snapshot();
    // Old and new are the same object here, so what is taken away and what is added must cancel
    // out exactly.
    edit([&] {
        UsageTracker::updateTimelineUsage(1, 0, &text, &text);
        UsageTracker::updateTimelineUsage(1, 1, &video, &video);
    });
    EXPECT_EQ(snapshot(), before);
    // Two empty snapshots would also be equal; these checks show that the elements had been
    // recorded.
    EXPECT_TRUE(UsageTracker::isTextSlotUsed("Title"));
    EXPECT_EQ(UsageTracker::getLinkValueUsers(7).at(1), (IdSet{0}));
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().at(6), 1u);
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(29), 1u);
    // Kind 13 with extra byte 5 counts 35, 25 and 26; a text element's kind-19 entry counts no audio.
    EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(35), 1u);
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(32));
}

TEST_F(TimelineUsageTest, ATextElementWithoutFontRecordsNoFont)
{
    activate();
    const TimelineEl text = textElement(TextProperties::NoFont, "<A><A>", {});
    // NoFont is a marker, so it must not turn up as a font key, while the slot A still counts once
    // for each of its two places in the text.
    edit([&] { UsageTracker::addTimelineElementUsage(1, 0, text); });
    EXPECT_TRUE(record<TimelineUsage>()->elementsByFont.empty());
    EXPECT_EQ(UsageTracker::getTextSlotUseCounts().at("A"), 2u);
    EXPECT_FALSE(UsageTracker::isUsedByTimeline(11, TextProperties::NoFont));
}

// The activation records every element as adding it does: a reopened project
// counts what the edited one counted.
TEST_F(TimelineUsageTest, ActivationRecordsElementsAsEditsDo)
{
    auto timeline = std::make_shared<Timeline>();
    timeline->setLength(10000);
    timeline->playbackValue = 3;
    timeline->options.sourceBus = 101;
    TimelineOperations ops;
    std::vector<TimelineEl> elements = {
        mediaElement(12, {rowKey(19, 12), rowKey(13, 12, 4)}),
        textElement(TextProperties::NoFont, "<Slot>", {rowKey(19, 4)}),
        element(TimelineElLiveVideo, {rowKey(4, 2)}),
        element(TimelineElDirectColour, {FixOrGroupKey::makeFixture(1)}),
    };
    std::vector<std::uint32_t> indexes;
    std::int32_t start = 0;
    // The elements lie end to end from 0 to 4000, within the length of 10000. The returned indexes
    // are kept because the edits below name elements by them.
    for (TimelineEl& el : elements) {
        indexes.push_back(timeline->addElement(el, start, start + 1000, 0, 0, Timeline::NoId, -1, ops));
        start += 1000;
    }
    // The timeline has to be in the project before activation, which is what records its elements
    // here.
    add<Timeline>(6, timeline);
    activate();
    const auto& targets = record<TimelineUsage>()->mediaClipTargets;
    EXPECT_EQ(targets.at(12).at(12), std::make_pair(1u, 1u));
    // Two elements hold a kind-19 row, yet feature 32 counts 1: the media element's row adds to it
    // and the text element's does not.
    for (std::uint32_t feature : {32u, 35u, 25u, 26u, 29u, 38u})
        EXPECT_EQ(UsageTracker::getGuiFeatureUseCount(feature), 1u) << feature;
    EXPECT_TRUE(UsageTracker::getTimelinesOfGroup(101).test(6));
    EXPECT_EQ(UsageTracker::getTimelinesOfGroup(100).size(), 0u);
    EXPECT_EQ(UsageTracker::getUsers(54, 3, 14), (IdSet{6}));
    const Snapshot activated = snapshot();

    // Removing every element as an edit and adding it back gives the same records.
    edit([&] {
        for (std::size_t i = 0; i < elements.size(); ++i)
            UsageTracker::removeTimelineElementUsage(6, indexes[i], timeline->getElement(indexes[i]));
    });
    // Shows that the removal took effect. Without this, a removal and an adding that both did
    // nothing would pass the comparison below.
    EXPECT_TRUE(record<TimelineUsage>()->mediaClipTargets.empty());
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(29));
    edit([&] {
        for (std::size_t i = 0; i < elements.size(); ++i)
            UsageTracker::addTimelineElementUsage(6, indexes[i], timeline->getElement(indexes[i]));
    });
    EXPECT_EQ(snapshot(), activated);
}

} // namespace TimelineUsageTestFile
