#pragma once

// The details panel of a touch theme's schedule page: the selected event's
// task, start, end and recurrence in the rows of the event summary model,
// read from the shared event details and the event display data.

#include "scheduling/views/event_summary_model.h"

#include <QMetaObject>

#include <memory>
#include <vector>

namespace Touch {

class EventDetails;
class EventDisplayDataCache;

class EventDetailsModel : public Scheduling::EventSummaryModel
{
    Q_OBJECT

public:
    // The display-data cache outlives the model.
    explicit EventDetailsModel(const EventDisplayDataCache& displayData, QObject* parent = nullptr);
    ~EventDetailsModel() override;

    // Nothing when they are the details held already.
    void setDetails(std::shared_ptr<EventDetails> details);
    const std::shared_ptr<EventDetails>& details() const { return m_details; }
    void setValid(bool valid);
    bool isValid() const { return m_valid; }
    void clear();
    // The display name of the event shown; empty without details.
    QString getEventName() const;

signals:
    void validDetailsChanged(bool valid);

protected:
    const Scheduling::Extent& extent() const override;
    const Scheduling::RecurrenceRule& recurrenceRule() const override;
    const Scheduling::RecurrenceEnd& recurrenceEnd() const override;
    QString taskText() const override;
    QString autoEndText() const override;
    bool hasEvent() const override { return m_valid; }

private:
    void announceAllRows();

    bool m_valid = false;
    std::shared_ptr<EventDetails> m_details;
    const EventDisplayDataCache& m_displayData;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace Touch
