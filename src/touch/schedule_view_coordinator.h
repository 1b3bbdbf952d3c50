#pragma once

// Everything behind a touch theme's schedule page: the view state, the
// occurrences fetched from the controller and the day-grid bars built from
// them, the selected event's details (fetched once, then cached) and the
// edit model, whose edits it sends back to the controller. All schedule data
// come from, and all edits go to, the schedule comms interface.

#include "touch/schedule_edit_interface.h"

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <vector>

namespace Scheduling::Views {
class ItemCache;
}

namespace Touch {

class DateTimeFormat;
class EventDetails;
class EventDetailsCache;
class EventDetailsModel;
class EventDisplayDataCache;
class EventEditModel;
class EventInstanceDataCache;
class EventInstanceModel;
class EventPropertyModelInterface;
class ObjectPropertyLookup;
class ScheduleCommsInterface;
class ScheduleViewItemCache;
class ScheduleViewState;
struct EventInstanceDetails;
struct EventSeriesDetails;

class ScheduleViewCoordinator : public QObject, public ScheduleEditInterface
{
public:
    // Neither is owned; both outlive the coordinator.
    ScheduleViewCoordinator(const EventDisplayDataCache& displayData, const ObjectPropertyLookup& propertyLookup,
                            QObject* parent = nullptr);
    ~ScheduleViewCoordinator() override;

    void startAddNewEvent() override;
    void startEditSeries() override;
    void startEditInstance() override;
    void cancel() override;
    void commit() override;
    void deleteSeries() override;
    void deleteInstance() override;

    void setCommsInterface(std::shared_ptr<ScheduleCommsInterface> comms);
    void setDateTimeFormat(const DateTimeFormat& format);
    // Filters sized to the project's spaces and tag sets, all shown, and the
    // view's range asked for.
    void refreshSchedule();
    // The controller's schedule changed: what was fetched of it (occurrences
    // and details) is dropped and the view's range and the selected event's
    // details are asked for again; the view state stays as the user left it.
    void scheduleEdited();
    void clear();

    ScheduleViewState& viewState() { return *m_viewState; }
    ScheduleViewItemCache& viewItemCache() { return *m_viewItemCache; }
    Scheduling::Views::ItemCache& itemCache() { return *m_itemCache; }
    EventDetailsModel& detailsModel() { return *m_detailsModel; }
    EventDetailsCache& detailsCache() { return *m_detailsCache; }
    EventEditModel& editModel() { return *m_editModel; }
    EventPropertyModelInterface& eventPropertyModel();
    ScheduleEditInterface& editInterface() { return *this; }
    EventInstanceModel& instanceModel() { return *m_instanceModel; }
    EventInstanceDataCache& instanceDataCache() { return *m_instanceDataCache; }

private:
    void selectionChanged(int eventId, const QDate& instanceDate);
    void requestDetails(int eventId, const QDate& instanceDate);
    void seriesDetailsReceived(const EventSeriesDetails& details);
    void instanceDetailsReceived(const EventInstanceDetails& details);
    void invalidEventRequested();
    void rebuildItems();

    std::unique_ptr<EventDetailsCache> m_detailsCache;
    std::unique_ptr<EventDetailsModel> m_detailsModel;
    std::unique_ptr<EventEditModel> m_editModel;
    std::shared_ptr<EventInstanceDataCache> m_instanceDataCache;
    std::unique_ptr<EventInstanceModel> m_instanceModel;
    std::unique_ptr<ScheduleViewItemCache> m_viewItemCache;
    std::shared_ptr<Scheduling::Views::ItemCache> m_itemCache;
    std::shared_ptr<ScheduleViewState> m_viewState;
    std::shared_ptr<ScheduleCommsInterface> m_comms;
    const EventDisplayDataCache& m_displayData;
    const ObjectPropertyLookup& m_propertyLookup;
    std::vector<QMetaObject::Connection> m_commsConnections;
};

} // namespace Touch
