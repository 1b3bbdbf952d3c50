#pragma once

// Scheduled events as the archive keeps them, and the records their stream form nests.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "scheduling/event/recurrence_rule.h"

namespace Scheduling {

// A scheduled event: a series of occurrences and the archive object it drives.
class Event : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(354)
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};

// The recurrence rule of older archives.
class Recurrence
{
public:
    ARCHIVE_RECORD_CODE(Recurrence, 364)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The extent of an occurrence as it is stored.
class StreamableExtent
{
public:
    ARCHIVE_RECORD_CODE(StreamableExtent, 516)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A range of excluded dates as it is stored.
class StreamableDateRange
{
public:
    ARCHIVE_RECORD_CODE(StreamableDateRange, 518)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A recurrence rule as owners nest it, between tags of its own code.
class StreamableRecurrenceRule : public RecurrenceRule
{
public:
    ARCHIVE_RECORD_CODE(StreamableRecurrenceRule, 652)

    StreamableRecurrenceRule() = default;
    StreamableRecurrenceRule(const RecurrenceRule& rule) : RecurrenceRule(rule) {}
};

} // namespace Scheduling

namespace Vesko {

// The application's event, object array 52: it also names the array of the object it drives.
class SchedulingEvent : public Scheduling::Event
{
public:
    ARCHIVE_TYPE_CODE(509)
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};

} // namespace Vesko
