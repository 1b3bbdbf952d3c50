/*
 * Reads and writes the time of day and then the rule as a nested record, in the same order both
 * ways.
 */
#include "scheduling/test_schedule.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "scheduling/scheduling_event.h"

namespace {

// The last archive version whose plain yearly rule meant yearly by date.
constexpr quint16 LastOldYearly = 684;

} // namespace

void TestSchedule::load(Archive::InStream& in)
{
    QTime stored;
    in >> stored;
    time = stored.isValid() ? stored : QTime(0, 0);
    Scheduling::StreamableRecurrenceRule streamed;
    Archive::readRecord(in, streamed);
    rule = streamed;
    // Must follow the assignment, since it edits the member: version 684 is still converted, 685
    // keeps Yearly.
    if (in.version <= LastOldYearly && rule.getType() == Scheduling::RecurrenceType::Yearly)
        rule.setType(Scheduling::RecurrenceType::YearlyByDate);
}

void TestSchedule::save(Archive::OutStream& out) const
{
    out << time;
    Archive::writeRecord(out, Scheduling::StreamableRecurrenceRule(rule));
}
