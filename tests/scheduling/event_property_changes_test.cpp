/*
 * Checks that marking one event property unmarks the ones it replaces, first for the ways to end
 * an event, then for the recurrence patterns and the recurrence end. The mask holds a bit per
 * property, and one object is carried through the steps, so each expectation builds on the marks
 * before it.
 */
#include "scheduling/event/event_property_changes.h"

#include <gtest/gtest.h>

namespace EventPropertyChangesTestFile {

using Scheduling::EventProperty;
using Scheduling::EventPropertyChanges;

TEST(EventPropertyChanges, SupersededPropertiesAreUnmarked)
{
    EventPropertyChanges changes;
    EXPECT_TRUE(changes.contains(0));
    changes.mark(EventProperty::EndTime);
    changes.mark(EventProperty::EndDuration);
    EXPECT_EQ(changes.mask(), std::uint32_t(EventProperty::EndDuration));
    changes.mark(EventProperty::EndDate);
    EXPECT_EQ(changes.mask(), std::uint32_t(EventProperty::EndDate));
    changes.mark(EventProperty::EndAstroTime);
    // End date and sun time go together, so both bits stay; contains() wants every bit it is asked
    // for.
    EXPECT_TRUE(changes.contains(64 | 256));

    changes.reset();
    changes.markAll({EventProperty::RecurrenceType, EventProperty::RecurrenceDayOfMonth,
                     EventProperty::RecurrenceWeeklyDays});
    EXPECT_EQ(changes.mask(), 1024u | 4096u);
    // Zero asks whether nothing is marked, so it fails once a bit is set.
    EXPECT_FALSE(changes.contains(0));
    changes.mark(EventProperty::StartDate);
    EXPECT_FALSE(changes.contains(4 | 8));
    changes.mark(EventProperty::StartTime);
    EXPECT_TRUE(changes.contains(4 | 8));

    // An end time supersedes itself; a start time does not.
    changes.mark(EventProperty::EndTime);
    changes.clearConflicts(EventProperty::EndTime);
    EXPECT_FALSE(changes.contains(EventProperty::EndTime));
    changes.clearConflicts(EventProperty::StartTime);
    EXPECT_TRUE(changes.contains(EventProperty::StartTime));
    changes.mark(EventProperty::RecurrenceEndCount);
    changes.mark(EventProperty::RecurrenceEndDate);
    EXPECT_FALSE(changes.contains(EventProperty::RecurrenceEndCount));
    changes.unmarkRecurrencePattern();
    EXPECT_FALSE(changes.contains(EventProperty::RecurrenceWeeklyDays));
}

} // namespace EventPropertyChangesTestFile
