/*
 * Loads scheduled events from archives of many versions, saves them in the current form and
 * resolves their occurrences to dates and times. Event::load lets readEvent fill a separate series
 * in stream order: first Extent, changes, rule, end and exclusions of a recurring rule, object id.
 * The Streamable classes and Recurrence lend plain values a tag code and a stream form. Saving
 * knows only the newest layout, so a layout change needs a new version constant and a branch in
 * the reading code. The date queries pick an Extent and leave the calculation to the resolve
 * functions.
 */
#include "scheduling/scheduling_event.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "scheduling/event/scheduling_calendar.h"
#include "scheduling/util/extent_resolution.h"

#include <QDateTime>

#include <stdexcept>

namespace Scheduling {

namespace {

// Archive versions where the stored form of events changed.
// Offsets in seconds (int64) instead of minutes (int32), durations as int64.
constexpr quint16 SecondOffsets = 300;
// The recurrence end has a type (before: only an until date).
constexpr quint16 EndTypes = 365;
// Ends of old Extents as separate date and time; astronomical ends kept.
constexpr quint16 SplitEndDateTime = 368;
// The first Extent and the changes in tags of their own.
constexpr quint16 TaggedExtents = 386;
// Exclusions as ranges (before: single dates).
constexpr quint16 ExclusionRanges = 387;
// The rule in tags 652 (before: the old form in tags 364).
constexpr quint16 RuleTags = 584;
// A counted run may repeat every year.
constexpr quint16 RecurAnnually = 791;

// Smallest stored sizes, in bytes, for checking stored counts.
constexpr quint64 MinChangeBytes = 8 + 2 + 14;
// A begin tag of 2 bytes and two dates of 8 bytes each.
constexpr quint64 MinRangeBytes = 2 + 16;
constexpr quint64 DateBytes = 8;

// The exception leaves Event::load before its assignments, which is how bad data keeps an event
// unchanged.
[[noreturn]] void readError()
{
    throw std::runtime_error("Error reading from file");
}

std::int64_t readOffset(Archive::InStream& in)
{
    if (in.version < SecondOffsets) {
        qint32 minutes = 0;
        in >> minutes;
        // Widened before the multiplication, so large minute values cannot overflow 32 bits; -30
        // minutes become -1800 seconds.
        return std::int64_t(minutes) * 60;
    }
    qint64 seconds = 0;
    in >> seconds;
    return seconds;
}

// oldOffsets is set for the untagged Extents, which exist on both sides of version 300 and so need
// the version check in readOffset. Tagged Extents began at 386 and hold seconds in 64 bits.
AstroTime readAstroTime(Archive::InStream& in, bool oldOffsets)
{
    quint8 type = 0;
    in >> type;
    AstroTime time;
    time.type = static_cast<AstroType>(type);
    if (oldOffsets) {
        time.offsetSeconds = readOffset(in);
    } else {
        qint64 seconds = 0;
        in >> seconds;
        time.offsetSeconds = seconds;
    }
    return time;
}

void writeAstroTime(Archive::OutStream& out, const AstroTime& time)
{
    out << quint8(time.type) << qint64(time.offsetSeconds);
}

// The start of either Extent form: QDate, bool astronomical, then the sun
// event or the clock time.
void readStart(Archive::InStream& in, Extent& extent, bool oldOffsets)
{
    QDate date;
    bool astronomical = false;
    in >> date >> astronomical;
    extent.setStartDate(date);
    if (astronomical) {
        extent.setStartAstroTime(readAstroTime(in, oldOffsets));
    } else {
        QTime time;
        in >> time;
        extent.setStartTime(time);
    }
}

quint8 readEndKind(Archive::InStream& in)
{
    quint8 kind = 0;
    in >> kind;
    // The kind decides which fields follow. With a kind above Auto the reader could not tell where
    // the next field starts, so loading stops here.
    if (kind > quint8(EventEndType::Auto))
        readError();
    return kind;
}

// The Extent of archives before 386, without tags.
void readOldExtent(Archive::InStream& in, Extent& extent)
{
    // The caller's Extent is filled in place, so anything it held is cleared first.
    extent = Extent();
    readStart(in, extent, true);
    switch (static_cast<EventEndType>(readEndKind(in))) {
    case EventEndType::Duration:
        // Durations were already in seconds before version 300. Only their width changed, so
        // unlike offsets they are not multiplied by 60.
        if (in.version < SecondOffsets) {
            quint32 seconds = 0;
            in >> seconds;
            extent.setDuration(seconds);
        } else {
            qint64 seconds = 0;
            in >> seconds;
            extent.setDuration(seconds);
        }
        break;
    case EventEndType::DateTime:
        if (in.version < SplitEndDateTime) {
            QDateTime end;
            in >> end;
            extent.setEndDate(end.date());
            extent.setEndTime(end.time());
        } else {
            QDate date;
            QTime time;
            in >> date >> time;
            extent.setEndDate(date);
            extent.setEndTime(time);
        }
        break;
    case EventEndType::Astronomical:
        if (in.version < SplitEndDateTime) {
            // Read only to move the stream past these bytes; the end stays as it was after
            // readStart.
            readAstroTime(in, true); // these files could not keep a sun-relative end
        } else {
            QDate date;
            in >> date;
            const AstroTime time = readAstroTime(in, true);
            extent.setEndDate(date);
            extent.setEndAstroTime(time);
        }
        break;
    case EventEndType::Auto:
        break;
    }
}

} // namespace

void StreamableExtent::load(Archive::InStream& in)
{
    // Read into a fresh Extent: nothing of an earlier value remains, and an exception from
    // readEndKind leaves this record as it was.
    Extent extent;
    readStart(in, extent, false);
    switch (static_cast<EventEndType>(readEndKind(in))) {
    case EventEndType::Duration: {
        qint64 seconds = 0;
        in >> seconds;
        extent.setDuration(seconds);
        break;
    }
    case EventEndType::DateTime: {
        QDate date;
        QTime time;
        in >> date >> time;
        extent.setEndDate(date);
        extent.setEndTime(time);
        break;
    }
    case EventEndType::Astronomical: {
        QDate date;
        in >> date;
        const AstroTime time = readAstroTime(in, false);
        extent.setEndDate(date);
        extent.setEndAstroTime(time);
        break;
    }
    case EventEndType::Auto:
        break;
    }
    // Assigns only the Extent part, which holds all that was read.
    static_cast<Extent&>(*this) = extent;
}

void StreamableExtent::save(Archive::OutStream& out) const
{
    const bool astronomical = getStartType() == TimeType::Astronomical;
    // The flag goes ahead of the time because readStart chooses by it between a sun event and a
    // clock time.
    out << getStartDate() << astronomical;
    if (astronomical)
        writeAstroTime(out, getStartAstroTime());
    else
        out << getStartTime();
    out << quint8(getEndType());
    switch (getEndType()) {
    case EventEndType::Duration:
        out << qint64(getDuration());
        break;
    case EventEndType::DateTime:
        out << getEndDate() << getEndTime();
        break;
    case EventEndType::Astronomical:
        out << getEndDate();
        writeAstroTime(out, getEndAstroTime());
        break;
    case EventEndType::Auto:
        break;
    }
}

void StreamableDateRange::load(Archive::InStream& in)
{
    in >> first >> last;
}

void StreamableDateRange::save(Archive::OutStream& out) const
{
    out << first << last;
}

void Recurrence::load(Archive::InStream& in)
{
    quint8 code = 0;
    in >> code;
    RecurrenceRule rule;
    // The code follows the numbering of older files, not the values of RecurrenceType, so it is
    // translated and not cast. The type must be known before the switch can pick the fields.
    rule.setLegacyType(code);
    quint8 a = 0;
    quint8 b = 0;
    switch (rule.getType()) {
    case RecurrenceType::Daily: {
        quint16 interval = 0;
        in >> interval;
        rule.setInterval(interval); // taken as read: 0 stays an invalid rule
        break;
    }
    case RecurrenceType::Weekly:
        in >> a;
        rule.setPayload(a);
        break;
    case RecurrenceType::MonthlyByDay:
        in >> a >> b;
        // Days in the low byte, weeks in the next: days 0x02 and weeks 0x01 give 0x0102. save
        // splits them the same way.
        rule.setPayload(a | (std::uint32_t(b) << 8));
        break;
    case RecurrenceType::MonthlyByDate:
        in >> a;
        rule.setPayload(a);
        break;
    // The other types have no fields after the code.
    default:
        break;
    }
    static_cast<RecurrenceRule&>(*this) = rule;
}

void Recurrence::save(Archive::OutStream& out) const
{
    // Translates back to the older numbering, so that load finds the code it expects.
    out << quint8(toLegacyRecurrenceCode(getType()));
    switch (getType()) {
    case RecurrenceType::Daily:
        out << quint16(getInterval());
        break;
    case RecurrenceType::Weekly:
        out << quint8(getPayload() & 0xFF);
        break;
    case RecurrenceType::MonthlyByDay:
        out << quint8(getPayload() & 0xFF) << quint8((getPayload() >> 8) & 0xFF);
        break;
    case RecurrenceType::MonthlyByDate:
        out << quint8(getPayload() & 0xFF);
        break;
    default:
        break;
    }
}

void Event::readEvent(Archive::InStream& in, EventSeries& series, std::uint32_t& dataObjectId)
{
    if (in.version < TaggedExtents) {
        // These archives hold no changes, so the next thing in the stream is the rule.
        readOldExtent(in, series.getFirstExtent());
    } else {
        StreamableExtent first;
        Archive::readRecord(in, first);
        series.setFirstExtent(first);

        in.beginTag(Archive::TagMap);
        // The smallest size of a change lets the stored count be checked before the loop relies on
        // it.
        const quint32 count = in.readCount(MinChangeBytes);
        for (quint32 i = 0; i < count; ++i) {
            QDate seriesDate;
            in >> seriesDate;
            StreamableExtent change;
            Archive::readRecord(in, change);
            series.setChange(seriesDate, change);
        }
        in.endTag(Archive::TagMap);
    }

    if (in.version < RuleTags) {
        Recurrence rule;
        Archive::readRecord(in, rule);
        series.setRule(rule);
    } else {
        StreamableRecurrenceRule rule;
        Archive::readRecord(in, rule);
        series.setRule(rule);
    }

    // A rule that does not recur has neither end nor exclusions in the stream. Reading them anyway
    // would take the bytes of the data object id for an end type, so this test must match the one
    // in save.
    if (series.getRule().isRecurring()) {
        RecurrenceEnd end;
        // No type byte here: the date follows the rule directly.
        if (in.version < EndTypes) {
            QDate until;
            in >> until;
            end.setEndDate(until);
        } else {
            quint8 type = 0;
            in >> type;
            switch (type) {
            case quint8(RecurrenceEndType::Date): {
                QDate until;
                in >> until;
                end.setEndDate(until);
                break;
            }
            case quint8(RecurrenceEndType::Count): {
                quint32 count = 0;
                in >> count;
                end.setCount(static_cast<std::int32_t>(count));
                if (in.version >= RecurAnnually) {
                    bool annually = false;
                    in >> annually;
                    // The flag is stored right behind the count but belongs to the series, not to
                    // the end. Older counted runs leave the series at its default.
                    series.setRecurAnnually(annually);
                }
                break;
            }
            case quint8(RecurrenceEndType::Forever):
                end.setForever();
                break;
            default:
                readError(); // a writer knows only the three end types
            }
        }
        series.setRecurrenceEnd(end);

        in.beginTag(Archive::TagSet);
        // Both forms sit in the same tag and differ in their entries: bare dates before 387, range
        // records with tags of their own since.
        if (in.version < ExclusionRanges) {
            const quint32 count = in.readCount(DateBytes);
            for (quint32 i = 0; i < count; ++i) {
                QDate date;
                in >> date;
                series.addExcludedDate(date);
            }
        } else {
            const quint32 count = in.readCount(MinRangeBytes);
            for (quint32 i = 0; i < count; ++i) {
                StreamableDateRange range;
                Archive::readRecord(in, range);
                series.addExclusion(range);
            }
        }
        in.endTag(Archive::TagSet);
    }

    // The id closes the stream form in each version, whether the rule recurs or not.
    quint32 id = 0;
    in >> id;
    dataObjectId = id;
}

void Event::load(Archive::InStream& in)
{
    EventSeries series;
    std::uint32_t dataObjectId = 0;
    readEvent(in, series, dataObjectId);
    // Catches reads that failed without an exception. It has to come before the assignments, or
    // half-read values would reach the event.
    if (in.hasFailed())
        readError();
    // Replaces the series part only; the ObjectBase part of the event is not touched by loading.
    static_cast<EventSeries&>(*this) = series;
    m_dataObjectId = dataObjectId;
}

void Event::save(Archive::OutStream& out) const
{
    // The temporary wrapper gives the plain Extent its tag code and its save.
    Archive::writeRecord(out, StreamableExtent(getFirstExtent()));

    out.beginTag(Archive::TagMap, true);
    out << quint32(getChanges().size());
    for (const auto& [seriesDate, extent] : getChanges()) {
        out << seriesDate;
        Archive::writeRecord(out, StreamableExtent(extent));
    }
    out.endTag(Archive::TagMap);

    Archive::writeRecord(out, StreamableRecurrenceRule(getRule()));

    if (getRule().isRecurring()) {
        const RecurrenceEnd& end = getRecurrenceEnd();
        out << quint8(end.getType());
        // Forever has no branch, since its type byte says everything.
        if (end.getType() == RecurrenceEndType::Date)
            out << end.getEndDate();
        else if (end.getType() == RecurrenceEndType::Count)
            out << quint32(end.getCount()) << getRecurAnnually();

        out.beginTag(Archive::TagSet, true);
        // Written for an empty set too: load expects the tag and a count, here 0, after each
        // recurring rule's end.
        out << quint32(getExclusions().size());
        for (const DateRange& range : getExclusions())
            Archive::writeRecord(out, StreamableDateRange(range));
        out.endTag(Archive::TagSet);
    }

    out << quint32(m_dataObjectId);
}

std::unique_ptr<Archive::ObjectBase> Event::clone() const
{
    // Makes a plain Event. A derived class needs its own clone, or its copies lose the derived
    // part.
    return std::make_unique<Event>(*this);
}

QDateTime Event::getStartDateTime(AstronomicalEventCalculator& calculator) const
{
    // Works on the first Extent itself, so a change or an exclusion on the start date has no
    // effect here.
    return resolveStart(getFirstExtent(), calculator);
}

QDateTime Event::getEndDateTime(AstronomicalEventCalculator& calculator) const
{
    return resolveEnd(getFirstExtent(), calculator);
}

QDateTime Event::getInstanceStart(const QDate& seriesDate, AstronomicalEventCalculator& calculator) const
{
    return resolveStart(getInstanceExtent(seriesDate), calculator);
}

QDateTime Event::getInstanceEnd(const QDate& seriesDate, AstronomicalEventCalculator& calculator) const
{
    return resolveEnd(getInstanceExtent(seriesDate), calculator);
}

std::pair<QDateTime, QDateTime> Event::getInstanceTimes(const QDate& seriesDate,
                                                        AstronomicalEventCalculator& calculator) const
{
    // The Extent is fetched once and its start resolved once, then handed on for the end. Calling
    // getInstanceStart and getInstanceEnd in turn would look up the Extent twice.
    const Extent extent = getInstanceExtent(seriesDate);
    const QDateTime start = resolveStart(extent, calculator);
    return {start, resolveEndFrom(extent, start, calculator)};
}

bool Event::isValid(AstronomicalEventCalculator& calculator) const
{
    return isExtentValid(getFirstExtent(), calculator) && isRecurrenceEndValid();
}

bool Event::isRecurrenceEndValid() const
{
    const QDate until = getRecurrenceEnd().getEndDate();
    // An end without a valid date passes. The start date itself is allowed: with a start on 10
    // May, an until date of 10 May passes and 9 May does not.
    return !until.isValid() || until >= getStartDate();
}

bool Event::isInstanceValid(const QDate& seriesDate, AstronomicalEventCalculator& calculator) const
{
    // Uses the raw Extent because getInstanceExtent gives a null one for an excluded date, which
    // would make an exclusion look like an invalid time.
    return isExtentValid(getRawInstanceExtent(seriesDate), calculator);
}

bool Event::operator==(const Event& other) const
{
    // The base comparison is named in full, since a plain == on two events would call this
    // operator again without end.
    return EventSeries::operator==(other) && m_dataObjectId == other.m_dataObjectId;
}

} // namespace Scheduling
