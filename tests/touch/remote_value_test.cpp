/*
 * Checks how a local choice and the controller's reports share one shown value: a local change
 * shows at once and holds reports back for a second, after which the last report shows. The first
 * tests drive the bare value; the fixture tests drive the lookup of the active tag of each tag
 * set, playing reports by emitting tagActivated and ending the hold-off by hand. They compare the
 * recorded requests and the emitted signals, order included.
 */
#include "recording_comms.h"

#include "touch/active_tag_lookup.h"
#include "touch/parent_tag_set_lookup.h"
#include "touch/remote_value.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace RemoteValueTestFile {

using namespace Touch;
using TouchTest::RecordingComms;

TEST(RemoteValue, ALocalChangeShowsAtOnceAndHoldsOffReports)
{
    RemoteValue<int> value(3);
    QSignalSpy changed(&value, &ValueChangeEmitter::valueChanged);
    EXPECT_TRUE(value.setLocalValue(5));
    EXPECT_EQ(value.value(), 5);
    EXPECT_TRUE(value.isHoldingOff());
    EXPECT_GT(value.remainingHoldOff(), 900);
    // The report is stored but not shown: value() stays 5 while remoteValue() is 7, and the spy
    // has counted just the local change until endHoldOff() shows the 7.
    value.setRemoteValue(7);
    EXPECT_EQ(value.value(), 5);
    EXPECT_EQ(value.remoteValue(), 7);
    EXPECT_EQ(changed.count(), 1);
    value.endHoldOff();
    EXPECT_EQ(value.value(), 7);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(value.isHoldingOff());
}

TEST(RemoteValue, ASecondLocalChangeRestartsTheHoldOff)
{
    RemoteValue<int> value(0);
    value.setLocalValue(1);
    QTest::qWait(600);
    value.setLocalValue(2);
    // The hold-off runs its full time again from the second change.
    EXPECT_GT(value.remainingHoldOff(), 900);
    // 600 ms and 500 ms together pass one second since the first change, but not since the second.
    // A hold-off that had not restarted would have ended by now and shown 0.
    QTest::qWait(500);
    EXPECT_TRUE(value.isHoldingOff());
    EXPECT_EQ(value.value(), 2);
}

TEST(RemoteValue, TheRealTimerEndsTheHoldOffAfterOneSecond)
{
    RemoteValue<int> value(0);
    value.setLocalValue(4);
    // The spy starts after the local change, so the signal it waits for is the return to 0, the
    // value given at construction, as no report came. wait() runs the event loop that the timer
    // needs.
    QSignalSpy changed(&value, &ValueChangeEmitter::valueChanged);
    ASSERT_TRUE(changed.wait(1500));
    EXPECT_EQ(value.value(), 0);
}

TEST(RemoteValue, NaNAlwaysDiffers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RemoteValue<double> value(nan);
    QSignalSpy changed(&value, &ValueChangeEmitter::valueChanged);
    EXPECT_TRUE(value.setLocalValue(nan));
    EXPECT_EQ(changed.count(), 1);
    value.endHoldOff();
    // The report is NaN as well, and NaN never equals the shown NaN.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(RemoteValue<double>::differ(0.5, nan));
    EXPECT_FALSE(RemoteValue<double>::differ(0.5, 0.5));
}

TEST(RemoteValue, ReportsWithoutHoldOffShowAtOnceAndEqualReportsEmitNothing)
{
    RemoteValue<int> value(1);
    QSignalSpy about(&value, &ValueChangeEmitter::aboutToChangeValue);
    QSignalSpy changed(&value, &ValueChangeEmitter::valueChanged);
    value.setRemoteValue(1);
    EXPECT_EQ(changed.count(), 0);
    value.setRemoteValue(2);
    EXPECT_EQ(value.value(), 2);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // 2 is already shown, so the call starts no hold-off, which would keep back later reports for
    // nothing.
    EXPECT_FALSE(value.setLocalValue(2));
    EXPECT_FALSE(value.isHoldingOff());
}

class ActiveTags : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parents->setTagSet(10, 100);
        parents->setTagSet(10, 101);
        parents->setTagSet(20, 200);
        lookup.setCommsInterface(comms);
        // A parent entry alone does not make the lookup follow a tag set; it has to be told of the
        // set here as well.
        lookup.addTagSet(10);
        lookup.addTagSet(20);
        QObject::connect(&lookup, &ActiveTagLookup::deactivatingTagForTagSet, [this](TagId tag, TagSetId set) {
            // The cast makes NoId print as -1, the text the tests expect where a set had no tag
            // before.
            events << QStringLiteral("deactivating %1 in %2").arg(static_cast<int>(tag)).arg(set);
        });
        QObject::connect(&lookup, &ActiveTagLookup::activeTagForTagSetChanged, [this](TagId tag, TagSetId set) {
            events << QStringLiteral("active %1 in %2").arg(static_cast<int>(tag)).arg(set);
        });
    }

    // Reaches the value behind the lookup's read-only pointer, so that a test can end the hold-off
    // at once instead of waiting a second.
    void endHoldOff(TagSetId tagSet) { const_cast<RemoteValue<TagId>*>(lookup.remoteValue(tagSet))->endHoldOff(); }

    std::shared_ptr<ParentTagSetLookup> parents = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<RecordingComms> comms = std::make_shared<RecordingComms>();
    // Declared after parents because members are initialised in the order of declaration and this
    // initialiser reads that pointer.
    ActiveTagLookup lookup{parents};
    QStringList events;
};

TEST_F(ActiveTags, ALocalChangeConfirmedWithinTheHoldOffShowsOnceWithoutFlicker)
{
    EXPECT_TRUE(lookup.setActiveTag(100));
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("tag 100")});
    // The report equals the tag already shown, so the end of the hold-off emits nothing more: both
    // expected events stem from the local change.
    emit comms->tagActivated(100);
    endHoldOff(10);
    EXPECT_EQ(lookup.activeTag(10), 100u);
    EXPECT_EQ(events, (QStringList{QStringLiteral("deactivating -1 in 10"), QStringLiteral("active 100 in 10")}));
    EXPECT_EQ(comms->sent.size(), 1);
}

TEST_F(ActiveTags, AnotherTagReportedDuringTheHoldOffShowsWhenItEnds)
{
    lookup.setActiveTag(100);
    emit comms->tagActivated(101);
    EXPECT_EQ(lookup.activeTag(10), 100u);
    endHoldOff(10);
    EXPECT_EQ(lookup.activeTag(10), 101u);
    EXPECT_EQ(events.last(), QStringLiteral("active 101 in 10"));
    // The controller's tag is not sent back to it.
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("tag 100")});
}

TEST_F(ActiveTags, AChangeNeverAnsweredReturnsToTheLastReportedTagOrNone)
{
    // Set 20 has had no report and falls back to none; set 10 further down falls back to 100,
    // reported before the local 101.
    lookup.setActiveTag(200);
    endHoldOff(20);
    EXPECT_EQ(lookup.activeTag(20), NoId);

    emit comms->tagActivated(100);
    lookup.setActiveTag(101);
    endHoldOff(10);
    EXPECT_EQ(lookup.activeTag(10), 100u);
}

TEST_F(ActiveTags, TheShownTagAgainReturnsFalseAndSendsNothing)
{
    emit comms->tagActivated(100);
    events.clear();
    // Three different reasons give false: 100 is already shown, NoId names no tag, and 999 has no
    // parent set.
    EXPECT_FALSE(lookup.setActiveTag(100));
    EXPECT_FALSE(lookup.setActiveTag(NoId));
    EXPECT_FALSE(lookup.setActiveTag(999));
    EXPECT_TRUE(comms->sent.isEmpty());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ActiveTags, AReportForATagOfAnUnknownTagSetIsIgnored)
{
    // Tag 300 has a parent set the lookup was not given, and 12345 has no parent set at all.
    parents->setTagSet(30, 300);
    emit comms->tagActivated(300);
    emit comms->tagActivated(12345);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(lookup.hasTagSet(30));
    EXPECT_EQ(lookup.activeTag(30), NoId);
}

TEST_F(ActiveTags, ResetRemoteDuringTheHoldOffKeepsTheTagUntilItEnds)
{
    emit comms->tagActivated(100);
    lookup.setActiveTag(101);
    // The reset forgets the reported 100 but leaves the shown 101, so the hold-off ends in none
    // instead of going back to 100.
    lookup.resetRemote();
    EXPECT_EQ(lookup.activeTag(10), 101u);
    endHoldOff(10);
    EXPECT_EQ(lookup.activeTag(10), NoId);
}

TEST_F(ActiveTags, AnnounceResendsALocalChoiceAndClearEmitsOnlyWhenThereWasSomething)
{
    lookup.setActiveTag(100);
    events.clear();
    // Announcing repeats the request and the active signal, but no deactivating signal, as the tag
    // does not change.
    lookup.announce(10);
    EXPECT_EQ(comms->sent, (QStringList{QStringLiteral("tag 100"), QStringLiteral("tag 100")}));
    EXPECT_EQ(events, QStringList{QStringLiteral("active 100 in 10")});

    QSignalSpy cleared(&lookup, &ActiveTagLookup::cleared);
    lookup.clear();
    lookup.clear();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(lookup.hasTagSet(10));
}

TEST_F(ActiveTags, ADroppedInterfaceNoLongerReports)
{
    // The fixture still owns the interface, so it can emit after the lookup has let go of it.
    lookup.setCommsInterface(nullptr);
    emit comms->tagActivated(100);
    EXPECT_EQ(lookup.activeTag(10), NoId);
    lookup.setActiveTag(200);
    EXPECT_TRUE(comms->sent.isEmpty());
}

TEST(ParentTagSets, NoneIsNeverRecordedAndATagMovesToItsLastSet)
{
    ParentTagSetLookup parents;
    parents.setTagSet(NoId, 1);
    parents.setTagSet(1, NoId);
    EXPECT_EQ(parents.tagSetOf(1), NoId);
    parents.setTagSet(1, 5);
    // The set comes first and the tag second: tag 5 moves from set 1 to set 2, and set 1 must lose
    // it.
    parents.setTagSet(2, 5);
    EXPECT_EQ(parents.tagSetOf(5), 2u);
    EXPECT_TRUE(parents.holdsTag(2, 5));
    EXPECT_FALSE(parents.holdsTag(1, 5));
}

} // namespace RemoteValueTestFile
