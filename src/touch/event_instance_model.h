#pragma once

// The occurrence model of a touch theme's schedule page: asks the instance
// data cache for its window, turns what arrives into occurrences (also those
// that began before the window and reach into it), and keeps those the view
// state's space and tag-set filters show.

#include "scheduling/views/abstract_model.h"
#include "touch/event_instance_data.h"

#include <memory>

namespace Touch {

class AbstractEventInstanceDataCache;
class EventDisplayDataCache;
class ScheduleViewState;

class EventInstanceModel : public Scheduling::AbstractModel
{
    Q_OBJECT

public:
    // The cache and the view state must not be empty; the display-data cache
    // outlives the model.
    EventInstanceModel(std::shared_ptr<AbstractEventInstanceDataCache> cache,
                       std::shared_ptr<ScheduleViewState> viewState, const EventDisplayDataCache& displayData,
                       QObject* parent = nullptr);
    ~EventInstanceModel() override;

    // The window of the view state's range: its start 00:00 UTC to the day
    // after its end.
    void showViewRange();
    bool isVisible(int eventId) const;

protected:
    void populate(const QDate& from, const QDate& to) override;

private:
    void instancesReady(TimeSinceEpoch rangeStart, TimeSinceEpoch rangeEnd);

    std::shared_ptr<ScheduleViewState> m_viewState;
    std::shared_ptr<AbstractEventInstanceDataCache> m_cache;
    const EventDisplayDataCache& m_displayData;
};

} // namespace Touch
