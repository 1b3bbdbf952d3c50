/*
 * Builds what a version 1 theme sees: wrappers over the project manager's models and the
 * coordinator's schedule objects, each published to QML under a fixed name. createThemeContext()
 * first stores the wrappers in the ContextData that the new context carries, then asks published()
 * for the name and object pairs and registers them. The pairing goes purely by position, so the
 * name list and the object list have to stay in step.
 */
#include "touch/v1/context_data.h"

#include "touch/event_details_model.h"
#include "touch/event_edit_model.h"
#include "touch/group_object_model.h"
#include "touch/project_manager.h"
#include "touch/scene_object_model.h"
#include "touch/schedule_view_coordinator.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"
#include "touch/space_object_model.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"
#include "touch/theme_context.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_date_time_format.h"
#include "touch/v1/qml_event_details_model.h"
#include "touch/v1/qml_event_property_model.h"
#include "touch/v1/qml_group_object_model.h"
#include "touch/v1/qml_project_model.h"
#include "touch/v1/qml_scene_object_model.h"
#include "touch/v1/qml_schedule_edit_interface.h"
#include "touch/v1/qml_schedule_view_item_data.h"
#include "touch/v1/qml_schedule_view_state.h"
#include "touch/v1/qml_space_object_model.h"
#include "touch/v1/qml_system_time_monitor.h"
#include "touch/v1/qml_tag_object_model.h"
#include "touch/v1/qml_tag_set_object_model.h"

#include <QQmlContext>

namespace Touch::V1 {

ContextData::ContextData() = default;

// Defined here rather than in the header, which only forward-declares the wrapper classes:
// unique_ptr needs their complete types to delete them.
ContextData::~ContextData() = default;

const QStringList& ContextData::propertyNames()
{
    // Built on the first call and shared afterwards. The order is that of the object list in
    // published(): index 3, "groupModel", names the fourth object there.
    static const QStringList names{"dateTime",      "eventDetails",      "eventEditProperties", "groupModel",
                                   "project",       "sceneModel",        "scheduleEditState",   "scheduleItems",
                                   "scheduleState", "spaceModel",        "systemTimeMonitor",   "tagModel",
                                   "tagSetModel"};
    return names;
}

// The pointers are only borrowed; the members keep ownership. Called before the members are
// filled, it would pair the names with null.
std::vector<std::pair<QString, QObject*>> ContextData::published() const
{
    const std::vector<QObject*> objects{dateTime.get(),          eventDetails.get(),      eventEditProperties.get(),
                                        groupModel.get(),        project.get(),           sceneModel.get(),
                                        scheduleEditState.get(), scheduleItems.get(),     scheduleState.get(),
                                        spaceModel.get(),        systemTimeMonitor.get(), tagModel.get(),
                                        tagSetModel.get()};
    std::vector<std::pair<QString, QObject*>> result;
    result.reserve(objects.size());
    // The loop counts objects, and at() requires an existing index, so an object added to the list
    // needs its name at the same position. A surplus name would go unpublished.
    for (std::size_t i = 0; i < objects.size(); ++i)
        result.emplace_back(propertyNames().at(static_cast<int>(i)), objects[i]);
    return result;
}

std::unique_ptr<ThemeContextData> createThemeContext(const ThemeContextInputs& inputs)
{
    // Tested before the dereferences below, so a missing input yields null with nothing built.
    if (!inputs.parentContext || !inputs.projectManager || !inputs.coordinator)
        return nullptr;
    ProjectManager& manager = *inputs.projectManager;
    ScheduleViewCoordinator& schedule = *inputs.coordinator;
    // The context takes over both the still empty data and the QML context; the wrappers are then
    // filled in through the reference from data().
    auto context = std::make_unique<ThemeContext<ContextData>>(std::make_unique<ContextData>(),
                                                               std::make_unique<QQmlContext>(inputs.parentContext));
    ContextData& data = context->data();
    data.dateTime = std::make_unique<QmlDateTimeFormat>(&manager.dateTimeFormat());
    data.eventDetails = std::make_unique<QmlEventDetailsModel>(&schedule.detailsModel());
    data.eventEditProperties = std::make_unique<QmlEventPropertyModel>(&schedule.editModel());
    data.groupModel = std::make_unique<QmlGroupObjectModel>(&manager.groupModel());
    data.project = std::make_unique<QmlProjectModel>(&manager.projectModel(), &manager.activeSkin(),
                                                     &manager.themeManager());
    data.sceneModel = std::make_unique<QmlSceneObjectModel>(&manager.sceneModel());
    data.scheduleEditState = std::make_unique<QmlScheduleEditInterface>(&schedule.editInterface());
    data.scheduleItems = std::make_unique<QmlScheduleViewItemData>(&schedule.viewItemCache());
    data.scheduleState = std::make_unique<QmlScheduleViewState>(&schedule.viewState());
    data.spaceModel = std::make_unique<QmlSpaceObjectModel>(&manager.spaceModel());
    data.systemTimeMonitor = std::make_unique<QmlSystemTimeMonitor>(&manager.systemTimeMonitor());
    data.tagModel = std::make_unique<QmlTagObjectModel>(&manager.tagModel());
    data.tagSetModel = std::make_unique<QmlTagSetObjectModel>(&manager.tagSetModel());

    QQmlContext* qmlContext = context->getContext();
    // Runs after the last wrapper is assigned, because published() copies the pointers as they are
    // at the time of the call.
    for (const auto& [name, object] : data.published()) {
        // The unique_ptr deletes the object, so a deletion from the QML side as well would free it
        // twice.
        setProgramOwnership(object);
        qmlContext->setContextProperty(name, object);
    }
    return context;
}

} // namespace Touch::V1
