/*
 * Publishes the objects of a touch station to a theme's QML as named context properties. create()
 * checks the version and the pointers it is given, then the constructor makes a child of the root
 * context and fills it in one call. The objects come from the project manager and the schedule
 * coordinator and are passed by address, not copied.
 */
#include "touch/theme_context.h"

#include "touch/date_time_format.h"
#include "touch/event_details_model.h"
#include "touch/event_edit_model.h"
#include "touch/group_object_model.h"
#include "touch/project_manager.h"
#include "touch/project_model.h"
#include "touch/scene_object_model.h"
#include "touch/schedule_view_coordinator.h"
#include "touch/schedule_view_item_cache.h"
#include "touch/schedule_view_state.h"
#include "touch/space_object_model.h"
#include "touch/system_time_monitor.h"
#include "touch/tag_object_model.h"
#include "touch/tag_set_object_model.h"

#include <QQmlContext>

namespace Touch {

// The same thirteen names as the constructor sets. Nothing ties the two lists together, so a name
// added or renamed in one must be changed in the other by hand.
const QStringList& ThemeContext::propertyNames()
{
    static const QStringList names{"dateTime",      "eventDetails",  "eventEditProperties", "groupModel", "project",
                                   "sceneModel",    "scheduleEditState", "scheduleItems",   "scheduleState",
                                   "spaceModel",    "systemTimeMonitor", "tagModel",        "tagSetModel"};
    return names;
}

std::unique_ptr<ThemeContext> ThemeContext::create(InterfaceVersion version, const ContextData& data)
{
    // The constructor dereferences the manager and the coordinator without a test, so nulls have
    // to stop here. Only the major version counts: 1.0 and 1.5 are treated alike, while 2.0 gives
    // null.
    if (version.major != 1 || !data.rootContext || !data.projectManager || !data.coordinator)
        return nullptr;
    return std::unique_ptr<ThemeContext>(new ThemeContext(data));
}

ThemeContext::ThemeContext(const ContextData& data)
    : m_context(std::make_unique<QQmlContext>(data.rootContext))
{
    ProjectManager& manager = *data.projectManager;
    ScheduleViewCoordinator& schedule = *data.coordinator;
    // Set as one batch, so bindings are refreshed once and not after each name. Each pointer is
    // stored as a plain QObject*, which lets QML reach the object's own properties through its
    // meta-object. Note that scheduleEditState is the coordinator itself, while
    // eventEditProperties is the signal object of the edit model, not the model.
    m_context->setContextProperties({
        {QStringLiteral("dateTime"), QVariant::fromValue<QObject*>(&manager.dateTimeFormat())},
        {QStringLiteral("eventDetails"), QVariant::fromValue<QObject*>(&schedule.detailsModel())},
        {QStringLiteral("eventEditProperties"), QVariant::fromValue<QObject*>(&schedule.editModel().propertySignals())},
        {QStringLiteral("groupModel"), QVariant::fromValue<QObject*>(&manager.groupModel())},
        {QStringLiteral("project"), QVariant::fromValue<QObject*>(&manager.projectModel())},
        {QStringLiteral("sceneModel"), QVariant::fromValue<QObject*>(&manager.sceneModel())},
        {QStringLiteral("scheduleEditState"), QVariant::fromValue<QObject*>(&schedule)},
        {QStringLiteral("scheduleItems"), QVariant::fromValue<QObject*>(&schedule.viewItemCache())},
        {QStringLiteral("scheduleState"), QVariant::fromValue<QObject*>(&schedule.viewState())},
        {QStringLiteral("spaceModel"), QVariant::fromValue<QObject*>(&manager.spaceModel())},
        {QStringLiteral("systemTimeMonitor"), QVariant::fromValue<QObject*>(&manager.systemTimeMonitor())},
        {QStringLiteral("tagModel"), QVariant::fromValue<QObject*>(&manager.tagModel())},
        {QStringLiteral("tagSetModel"), QVariant::fromValue<QObject*>(&manager.tagSetModel())},
    });
}

ThemeContext::~ThemeContext() = default;

} // namespace Touch
