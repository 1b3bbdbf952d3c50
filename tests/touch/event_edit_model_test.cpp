/*
 * Drives an EventEditModel through its setters and getters and checks three things side by side:
 * the values it reads back, the signals its property-signal object emits, and the change mask it
 * accumulates. The fixture puts one series into a details cache and starts the edit from what the
 * cache returns, so a test that edits twice also depends on what the cache kept. Expectations
 * within a test build on the setter calls before them, so their order matters.
 */
#include "scheduling/event/scheduling_names.h"
#include "touch/event_details.h"
#include "touch/event_details_cache.h"
#include "touch/event_edit_model.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace EventEditModelTestFile {

using namespace Touch;
using namespace std::chrono_literals;
using Scheduling::EventEndType;
using Scheduling::EventProperty;

const QDate Day(2025, 3, 10);

// Each test gets a fresh cache and model, so series id 7 can be reused without records leaking
// from one test to another.
class EditModel : public ::testing::Test
{
protected:
    // The model editing the series of event 7 with the extent and rule given.
    void edit(const Scheduling::Extent& extent,
              const Scheduling::RecurrenceRule& rule = Scheduling::RecurrenceRule::weekly(Scheduling::DayFlag::Friday))
    {
        EventSeriesDetails series;
        series.eventId = 7;
        series.extent = extent;
        series.series.rule = rule;
        cache.addSeries(series);
        // The edit starts from the cache's answer, not from the local series. If id 7 is already
        // cached, the model therefore loads the earlier record.
        model.startEdit(cache.lookupSeries(7));
    }

    static Scheduling::Extent clockExtent()
    {
        Scheduling::Extent extent;
        extent.setStartDate(Day);
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(45 * 60);
        return extent;
    }

    // Treats the property's numeric value as a bit in the mask, so the test is for a non-zero
    // overlap and not for equality.
    static bool has(int mask, EventProperty property) { return (mask & static_cast<int>(property)) != 0; }

    EventDetailsCache cache;
    EventEditModel model;
};

// Setters called before startEdit must neither emit, mark a change nor create an extent. Signal
// counts cannot be negative, so a sum of 0 proves that all three spies stayed silent.
TEST_F(EditModel, WithoutAnEditEverySetterIsIgnored)
{
    EventPropertyModelSignals& emitted = model.propertySignals();
    QSignalSpy start(&emitted, &EventPropertyModelSignals::startTimeChanged);
    QSignalSpy end(&emitted, &EventPropertyModelSignals::eventEndTypeChanged);
    QSignalSpy recurrence(&emitted, &EventPropertyModelSignals::recurrenceTypeChanged);
    model.setStartDate(Day);
    model.setStartTime(QTime(7, 0));
    model.setStartTimeType(Scheduling::TimeType::Astronomical);
    model.setEventEndType(EventEndType::Duration);
    model.setEndDuration(30min);
    model.setRecurrenceType(Scheduling::RecurrenceType::Daily);
    model.setRecurrenceDailyFrequency(3);
    model.setRecurrenceEndType(Scheduling::RecurrenceEndType::Count);
    EXPECT_EQ(start.count() + end.count() + recurrence.count(), 0);
    EXPECT_EQ(model.changeMask(), 0);
    EXPECT_TRUE(model.extent().isNull());
}

// The extent starts at 9:00 and lasts 45 minutes, yet the end offered after the switch is 13:00 on
// the same day, not 9:45. Switching back brings the 45 minutes back, but the mask still holds the
// end type and duration bits; the bits for end date and time are clear once that type is left.
TEST_F(EditModel, SwitchingTheEndTypeAndBackRestoresTheDuration)
{
    edit(clockExtent());
    model.setEventEndType(EventEndType::DateTime);
    EXPECT_EQ(model.endTime(), QTime(13, 0));
    EXPECT_EQ(model.endDate(), Day);
    model.setEventEndType(EventEndType::Duration);
    EXPECT_EQ(model.endDuration(), 45min);
    const int mask = model.changeMask();
    EXPECT_TRUE(has(mask, EventProperty::EndType));
    EXPECT_TRUE(has(mask, EventProperty::EndDuration));
    EXPECT_FALSE(has(mask, EventProperty::EndDate));
    EXPECT_FALSE(has(mask, EventProperty::EndTime));
}

TEST_F(EditModel, FlagListsNameTheFirstAndSayWhenThereIsMore)
{
    // Two bits are set, so the text is the first day's name plus the suffix. A single day gives
    // the bare name and an empty set gives an empty string.
    edit(clockExtent(), Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags::fromInt(1 | 4)));
    EXPECT_EQ(model.weeklyDaysString(),
              Scheduling::dayFlagName(Scheduling::DayFlag::Monday) + QStringLiteral(" + more"));
    model.setRecurrenceWeeklyDays(Scheduling::DayFlag::Wednesday);
    EXPECT_EQ(model.weeklyDaysString(), Scheduling::dayFlagName(Scheduling::DayFlag::Wednesday));
    model.setRecurrenceWeeklyDays({});
    EXPECT_TRUE(model.weeklyDaysString().isEmpty());
}

TEST_F(EditModel, AnEventAtSunsetLoadsItsOffsetAndCachesNoon)
{
    Scheduling::Extent extent = clockExtent();
    extent.setStartAstroTime({Scheduling::AstroType::Sunset, 30 * 60});
    // The spy must exist before edit(), because the signal under test is emitted while the event
    // loads.
    QSignalSpy offsets(&model.propertySignals(), &EventPropertyModelSignals::startAstroOffsetChanged);
    edit(extent);
    ASSERT_EQ(offsets.count(), 1);
    // The extent stores 1800 seconds and the signal carries 30, so the model's offsets are in
    // minutes. The way back is checked below, where 15 minutes become 900 seconds.
    EXPECT_EQ(offsets.at(0).at(0).toLongLong(), 30);
    model.setStartTimeType(Scheduling::TimeType::Time);
    EXPECT_EQ(model.startTime(), QTime(12, 0));
    model.setStartTimeType(Scheduling::TimeType::Astronomical);
    EXPECT_EQ(model.startAstroType(), Scheduling::AstroType::Sunset);
    EXPECT_EQ(model.startAstroOffset(), 30min);

    model.setStartAstroOffset(15min);
    EXPECT_EQ(model.extent().getStartAstroTime().offsetSeconds, 900);
    Scheduling::Extent early = clockExtent();
    early.setStartAstroTime({Scheduling::AstroType::Sunrise, -90});
    // The 15-minute change lived in the model only. The second edit finds id 7 already cached, so
    // it loads sunset plus 30 minutes again and the sunrise record with -90 seconds does not
    // appear.
    model.reset();
    edit(early);
    EXPECT_EQ(model.startAstroOffset(), 30min) << "the first record of an event stays in the cache";
}

// The rule loaded is weekly on Friday with no end set, so the end count reads 2 and the end date
// reads the start date as substitutes.
TEST_F(EditModel, RecurrenceSettersAndEndSubstitutes)
{
    edit(clockExtent());
    EXPECT_EQ(model.recurrenceEndCount(), 2);
    EXPECT_EQ(model.recurrenceEndDate(), Day);
    QSignalSpy types(&model.propertySignals(), &EventPropertyModelSignals::recurrenceTypeChanged);
    // Setting a daily frequency on a weekly rule turns it into a daily one without a type signal
    // or a type bit in the mask. The explicit type changes that follow restore Friday and then the
    // frequency of 3, so each kind's last values are remembered.
    model.setRecurrenceDailyFrequency(3);
    EXPECT_EQ(model.recurrenceType(), Scheduling::RecurrenceType::Daily);
    EXPECT_EQ(types.count(), 0);
    EXPECT_FALSE(has(model.changeMask(), EventProperty::RecurrenceType));
    model.setRecurrenceType(Scheduling::RecurrenceType::Weekly);
    EXPECT_EQ(model.recurrenceWeeklyDays(), Scheduling::DayFlags(Scheduling::DayFlag::Friday));
    EXPECT_EQ(types.count(), 1);
    model.setRecurrenceType(Scheduling::RecurrenceType::Daily);
    EXPECT_EQ(model.recurrenceDailyFrequency(), 3);
    // No month has a day 40, and the getter then reads 0.
    model.setRecurrenceDayOfMonth(40);
    EXPECT_EQ(model.recurrenceDayOfMonth(), 0);
    model.setRecurrenceEndType(Scheduling::RecurrenceEndType::Count);
    EXPECT_EQ(model.recurrenceEndCount(), 2);
    // The substitute 2 gives way to an entered 5, which survives a detour through the date end
    // type.
    model.setRecurrenceEndCount(5);
    model.setRecurrenceEndType(Scheduling::RecurrenceEndType::Date);
    model.setRecurrenceEndType(Scheduling::RecurrenceEndType::Count);
    EXPECT_EQ(model.recurrenceEndCount(), 5);

    model.reset();
    EXPECT_EQ(model.state(), EventEditModel::NotEditing);
    EXPECT_EQ(model.changeMask(), 0);
    model.startAddNewEvent();
    EXPECT_TRUE(model.isAddingNewEvent());
    EXPECT_EQ(model.extent().getStartDate(), QDate::currentDate());
}

} // namespace EventEditModelTestFile
