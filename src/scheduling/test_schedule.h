#pragma once

// When RDM tests run: a time of day and a recurrence rule.

#include "archive/record_code.h"
#include "scheduling/event/recurrence_rule.h"

#include <QTime>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// A time of day and a recurrence rule. Stream form: the time, then the rule
// between tags 652.
class TestSchedule
{
public:
    ARCHIVE_RECORD_CODE(TestSchedule, 653)

    TestSchedule() = default;
    TestSchedule(const QTime& time, const Scheduling::RecurrenceRule& rule) : time(time), rule(rule) {}

    // A stored time that is not a valid time of day becomes midnight. Archives
    // up to 684 knew only one yearly rule, the one that is now yearly by date.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const TestSchedule&) const = default;

    QTime time = QTime(0, 0);
    Scheduling::RecurrenceRule rule;
};
