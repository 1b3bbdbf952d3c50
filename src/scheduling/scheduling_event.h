#pragma once

// Scheduled events as the archive keeps them, and the records their stream form nests.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/event_series.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_rule.h"

#include <QDateTime>

#include <cstdint>
#include <utility>

class AstronomicalEventCalculator;

namespace Scheduling {

// A scheduled event: a series of occurrences and the archive object it drives
// while an occurrence runs.
//
// Stream form (current): the first Extent in tags 516; the changes in tag 8
// (uint32 count, then per change its series date and its Extent in tags 516);
// the rule in tags 652; unless the rule is Once: uint8 end type, the until
// date (Date) or uint32 count and bool recur-annually (Count), and the
// exclusions in tag 9 (uint32 count, each range in tags 518); then the uint32
// data object id. Older forms are read by version.
class Event : public Archive::ObjectBase, public EventSeries
{
public:
    ARCHIVE_TYPE_CODE(354)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // All bits set: none.
    std::uint32_t getDataObjectId() const { return m_dataObjectId; }
    void setDataObjectId(std::uint32_t id) { m_dataObjectId = id; }

    QDateTime getStartDateTime(AstronomicalEventCalculator& calculator) const;
    QDateTime getEndDateTime(AstronomicalEventCalculator& calculator) const;
    // Of the occurrence as getInstanceExtent gives it (null when excluded).
    QDateTime getInstanceStart(const QDate& seriesDate, AstronomicalEventCalculator& calculator) const;
    QDateTime getInstanceEnd(const QDate& seriesDate, AstronomicalEventCalculator& calculator) const;
    std::pair<QDateTime, QDateTime> getInstanceTimes(const QDate& seriesDate,
                                                     AstronomicalEventCalculator& calculator) const;
    // The first Extent resolves and the recurrence end is not before the start.
    bool isValid(AstronomicalEventCalculator& calculator) const;
    // No valid until date, or one not before the start date.
    bool isRecurrenceEndValid() const;
    // The occurrence resolves, changes applied, exclusions not tested.
    bool isInstanceValid(const QDate& seriesDate, AstronomicalEventCalculator& calculator) const;

    bool operator==(const Event& other) const;

protected:
    // Reads the stream form into the arguments; the object is set only once
    // everything is read, so a failed load leaves it as it was.
    static void readEvent(Archive::InStream& in, EventSeries& series, std::uint32_t& dataObjectId);

private:
    std::uint32_t m_dataObjectId = 0xFFFFFFFFu;
};

// The recurrence rule of archives before 584: the recurrence code of older
// files, then Daily uint16 interval, Weekly uint8 days, Monthly by day uint8
// days and weeks, Monthly by date uint8 day.
class Recurrence : public RecurrenceRule
{
public:
    ARCHIVE_RECORD_CODE(Recurrence, 364)

    Recurrence() = default;
    Recurrence(const RecurrenceRule& rule) : RecurrenceRule(rule) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
};

// The current stream form of an Extent: QDate start date, bool astronomical
// start, then uint8 AstroType and int64 offset seconds or QTime; uint8 end
// kind, then Duration int64 seconds, DateTime QDate and QTime, Astronomical
// QDate, uint8 AstroType and int64 offset seconds, Auto nothing.
class StreamableExtent : public Extent
{
public:
    ARCHIVE_RECORD_CODE(StreamableExtent, 516)

    StreamableExtent() = default;
    StreamableExtent(const Extent& extent) : Extent(extent) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
};

// A range of excluded dates: first and last QDate.
class StreamableDateRange : public DateRange
{
public:
    ARCHIVE_RECORD_CODE(StreamableDateRange, 518)

    StreamableDateRange() = default;
    StreamableDateRange(const DateRange& range) : DateRange(range) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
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
