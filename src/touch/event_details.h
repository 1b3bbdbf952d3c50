#pragma once

// The event details the schedule page shows and edits: an event id, the
// extent and the series part, and for one occurrence its date. The details
// hold copies: the details cache frees its entries when it is refilled, and a
// theme may still read the details afterwards.

// moc cannot read the C++20 library headers the scheduling headers bring in.
#ifndef Q_MOC_RUN
#include "scheduling/event/extent.h"
#include "touch/event_series_part.h"
#endif

#include <QDate>
#include <QObject>

namespace Scheduling {
class Extent;
}

namespace Touch {

struct EventSeriesPart;

class EventDetails : public QObject
{
    Q_OBJECT

public:
    explicit EventDetails(QObject* parent = nullptr);
    ~EventDetails() override;

    static const Scheduling::Extent& emptyExtent();
    static const EventSeriesPart& emptySeries();

    int eventId() const { return m_eventId; }
    void setEventId(int eventId) { m_eventId = eventId; }
    const Scheduling::Extent& extent() const { return m_extent; }
    // Emits detailsChanged when the extent differs from the one held.
    void setExtent(const Scheduling::Extent& extent);
    const EventSeriesPart& series() const { return m_series; }
    // The shared empty series means none.
    void setRecurrence(const EventSeriesPart& series);
    const QDate& instanceDate() const { return m_instanceDate; }
    void setInstanceDate(const QDate& date) { m_instanceDate = date; }

    bool isEmpty() const;
    bool hasExtent() const { return !m_extent.isNull(); }
    bool hasRecurrence() const { return m_hasSeries; }
    // Not empty, with a valid instance date.
    bool isInstance() const;
    // The valid flag set, an id and an extent.
    bool isValid() const;
    // Emits validityChanged with the flag when the flag changes.
    void setValid(bool valid);
    // Back to empty; only validityChanged(false), when the details were valid.
    void clear();

signals:
    void validityChanged(bool valid);
    void detailsChanged();

private:
    bool m_validFlag = true;
    int m_eventId = -1;
    Scheduling::Extent m_extent;
    EventSeriesPart m_series;
    bool m_hasSeries = false;
    QDate m_instanceDate;
};

} // namespace Touch
