#pragma once

// The schedule helper's summary of its current event, or one occurrence of
// it: what it does, when it starts and ends and how it recurs, one row each.
// Activating an enabled row opens its editor (the helper does that on the
// page's activated signal, which carries the row's property).

#include "helpers/helper_list_page.h"
#include "scheduling/views/event_summary_model.h"

#include <QDate>

#include <cstdint>
#include <memory>

class EventSummaryModel;
class ScheduleTagSetModel;

class EventSummaryPage : public HelperListPage
{
    Q_OBJECT

public:
    EventSummaryPage(HelperWidget& helper, const ScheduleTagSetModel& schedule);
    ~EventSummaryPage() override;

    void setEvent(std::uint32_t eventId, const QDate& instanceDate);
    void setScheduledTagSetType(std::uint8_t kind);
    bool isPropertyEnabled(Scheduling::EventSummaryProperty property) const;

    EventSummaryModel& model() const { return *m_model; }

    void retranslate() override;
    // The model re-reads the event each time the page is shown.
    void onActivated() override;

private:
    std::unique_ptr<EventSummaryModel> m_model;
};
