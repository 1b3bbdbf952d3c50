#pragma once

// Changes when a scheduled event (array 52) happens: the start, end and
// duration of the whole series or of one occurrence, and when the series
// stops recurring. One factory per property, each returning the command for
// the caller to push; the forms with an instance date change only that
// occurrence (its per-date change, made from the series moved to the date
// when there is none yet). The first redo edits and captures the event as it
// was; later runs toggle that record, so per-date changes an edit removes
// (before a later series start, after the recurrence's end or last counted
// occurrence) come back on undo. Consecutive commands on one event with the
// same properties merge into one step.
//
// Refused before anything changes: a missing event, no property, dates before
// 1900 or after 2100, an invalid time, a negative duration, a count below 1
// or above MaximumCount, an instance date that is no occurrence of the event,
// and the recurrence properties in their instance form.

#include "commands/undo_data_command.h"
#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <memory>

namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

class SetEventPropertyCommand : public UndoDataCommand
{
public:
    enum Property : std::uint32_t {
        StartDate = 0x4,
        StartTime = 0x8,
        StartAstroTime = 0x10,
        AutoEnd = 0x20,
        EndDate = 0x40,
        EndTime = 0x80,
        EndAstroTime = 0x100,
        Duration = 0x200,
        RecurrenceForever = 0x8000,
        RecurrenceEndDate = 0x10000,
        OccurrenceCount = 0x20000,
        RecurAnnually = 0x100000,
    };
    // Counts whose expansion stays short; a larger one is refused.
    static constexpr std::int32_t MaximumCount = 100000;

    using Pointer = std::unique_ptr<SetEventPropertyCommand>;

    static Pointer startDate(const CommandServices& services, std::uint32_t eventId, const QDate& date,
                             const QDate& instance = QDate());
    static Pointer startTime(const CommandServices& services, std::uint32_t eventId, const QTime& time,
                             const QDate& instance = QDate());
    static Pointer startAstroTime(const CommandServices& services, std::uint32_t eventId,
                                  const Scheduling::AstroTime& time, const QDate& instance = QDate());
    static Pointer autoEnd(const CommandServices& services, std::uint32_t eventId, const QDate& instance = QDate());
    static Pointer endDate(const CommandServices& services, std::uint32_t eventId, const QDate& date,
                           const QDate& instance = QDate());
    static Pointer endTime(const CommandServices& services, std::uint32_t eventId, const QTime& time,
                           const QDate& instance = QDate());
    static Pointer endDateTime(const CommandServices& services, std::uint32_t eventId, const QDate& date,
                               const QTime& time, const QDate& instance = QDate());
    static Pointer endAstroTime(const CommandServices& services, std::uint32_t eventId,
                                const Scheduling::AstroTime& time, const QDate& instance = QDate());
    static Pointer endDateAndAstroTime(const CommandServices& services, std::uint32_t eventId, const QDate& date,
                                       const Scheduling::AstroTime& time, const QDate& instance = QDate());
    static Pointer duration(const CommandServices& services, std::uint32_t eventId, std::int64_t seconds,
                            const QDate& instance = QDate());
    static Pointer recurrenceForever(const CommandServices& services, std::uint32_t eventId);
    static Pointer recurrenceEndDate(const CommandServices& services, std::uint32_t eventId, const QDate& date);
    static Pointer occurrenceCount(const CommandServices& services, std::uint32_t eventId, std::int32_t count);
    static Pointer recurAnnually(const CommandServices& services, std::uint32_t eventId, bool on);

    bool isValid() const override;
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

    std::uint32_t eventId() const { return m_eventId; }
    std::uint32_t properties() const { return m_properties; }
    const QDate& instanceDate() const { return m_instance; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;

private:
    SetEventPropertyCommand(const CommandServices& services, const QString& text, std::uint32_t eventId,
                            std::uint32_t properties, const QDate& instance);

    bool hasValidValues() const;
    // The series-only part of the edit: pruning and the recurrence end.
    void editSeries(Vesko::SchedulingEvent& event) const;

    std::uint32_t m_eventId;
    std::uint32_t m_properties;
    QDate m_date;
    QTime m_time;
    Scheduling::AstroTime m_astro;
    std::int64_t m_seconds = 0;
    std::int32_t m_count = -1;
    bool m_flag = false;
    QDate m_instance;
};
