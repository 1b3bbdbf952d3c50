#pragma once

// The schedule helper's four-row summary of its current event or one
// occurrence of it: the task, start, end and recurrence (with the dates it
// leaves out) as plain text. Rows
// the user may open are enabled: an ordinary event's task and recurrence
// only for the whole series; an event a tag's automatic schedule makes never
// opens its task. Starts and ends of tag-made events show no date where the
// tag set has none; a season's dates show without the year.

#include "scheduling/views/event_summary_model.h"

#include <QDate>

#include <cstdint>
#include <memory>

class ScheduleTagSetModel;

class EventSummaryModel : public Scheduling::EventSummaryModel
{
    Q_OBJECT

public:
    EventSummaryModel(const ScheduleTagSetModel& schedule, QObject* parent = nullptr);
    ~EventSummaryModel() override;

    // The same id and date again change nothing.
    void setEvent(std::uint32_t eventId, const QDate& instanceDate);
    // Re-reads the committed event.
    void refresh();
    void setScheduledTagSetType(std::uint8_t kind);

    std::uint32_t eventId() const { return m_eventId; }
    QDate instanceDate() const { return m_instanceDate; }
    std::uint8_t scheduledTagSetType() const { return m_kind; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The short date format with the year and one separator beside it taken out.
    static QString withoutYear(const QString& format);

protected:
    const Scheduling::Extent& extent() const override;
    const Scheduling::RecurrenceRule& recurrenceRule() const override;
    const Scheduling::RecurrenceEnd& recurrenceEnd() const override;
    QString taskText() const override;
    QString autoEndText() const override;
    bool hasEvent() const override;

private:
    void updateDateFormat();
    QString startText() const;
    QString endText() const;
    // The recurrence and the dates the series leaves out.
    QString recurrenceWithExceptionsText() const;

    const ScheduleTagSetModel& m_schedule;
    std::uint32_t m_eventId = 0xFFFFFFFFu;
    QDate m_instanceDate;
    // The event as last read; null when there is none.
    struct Snapshot;
    std::unique_ptr<Snapshot> m_event;
    std::uint8_t m_kind = 255;
};
