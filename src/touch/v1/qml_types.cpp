/*
 * Registers the QML types of one module from a table that pairs each QML name with a function
 * registering its C++ class. registerQmlTypes walks the table, and registerQmlInterface runs the
 * enumerations before it. The overloads that take functions hold the logic; those without
 * arguments supply the real registrations.
 */
#include "touch/v1/qml_types.h"

#include "pellin_core/diagnostics.h"
#include "touch/v1/qml_boolean.h"
#include "touch/v1/qml_calendar_item.h"
#include "touch/v1/qml_date_list_model.h"
#include "touch/v1/qml_edit_event_models_and_constants.h"
#include "touch/v1/qml_enums.h"
#include "touch/v1/qml_grid_line_canvas.h"
#include "touch/v1/qml_group.h"
#include "touch/v1/qml_group_sort_filter_model.h"
#include "touch/v1/qml_multi_selection_model.h"
#include "touch/v1/qml_numeric_list_model.h"
#include "touch/v1/qml_object_visibility_model.h"
#include "touch/v1/qml_paginating_model.h"
#include "touch/v1/qml_scene.h"
#include "touch/v1/qml_scene_filter_model.h"
#include "touch/v1/qml_schedule_item_list.h"
#include "touch/v1/qml_space.h"
#include "touch/v1/qml_space_group_model.h"
#include "touch/v1/qml_space_sort_filter_model.h"
#include "touch/v1/qml_tag.h"
#include "touch/v1/qml_tag_filter_model.h"
#include "touch/v1/qml_tag_set.h"
#include "touch/v1/qml_tag_set_filter_model.h"

#include <QQmlEngine>

namespace Touch::V1 {

namespace {

// Themes name this URI in their import statements, so changing it breaks them.
constexpr const char* ModuleUri = "DaridAduv";

// Gives every class a plain function of the same signature, so that its address fits
// QmlTypeRegistration::registerType and classes of different types can share one table.
template <class T>
int registerOne(const char* uri, int major, int minor, const char* name)
{
    return qmlRegisterType<T>(uri, major, minor, name);
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The names are string literals and outlive it.
const std::vector<QmlTypeRegistration>& qmlTypeRegistrations()
{
    // Alphabetical by name, except that ObjectVisibilityModel follows
    // ScheduleItemList, as themes have always seen them.
    static const std::vector<QmlTypeRegistration> types = {
        {"Boolean", registerOne<QmlBoolean>},
        {"CalendarData", registerOne<QmlCalendarItem>},
        {"DateListModel", registerOne<QmlDateListModel>},
        {"EditEventModelsAndConstants", registerOne<QmlEditEventModelsAndConstants>},
        {"GridLineCanvas", registerOne<QmlGridLineCanvas>},
        {"Group", registerOne<QmlGroup>},
        {"GroupSortFilterModel", registerOne<QmlGroupSortFilterModel>},
        {"MultiSelectionModel", registerOne<QmlMultiSelectionModel>},
        {"NumericListModel", registerOne<QmlNumericListModel>},
        {"PaginatingModel", registerOne<QmlPaginatingModel>},
        {"Scene", registerOne<QmlScene>},
        {"SceneSortFilterModel", registerOne<QmlSceneFilterModel>},
        {"ScheduleItemList", registerOne<QmlScheduleItemList>},
        {"ObjectVisibilityModel", registerOne<QmlObjectVisibilityModel>},
        {"Space", registerOne<QmlSpace>},
        {"SpaceGroupModel", registerOne<QmlSpaceGroupModel>},
        {"SpaceSortFilterModel", registerOne<QmlSpaceSortFilterModel>},
        {"Tag", registerOne<QmlTag>},
        {"TagFilterModel", registerOne<QmlTagFilterModel>},
        {"TagSet", registerOne<QmlTagSet>},
        {"TagSetFilterModel", registerOne<QmlTagSetFilterModel>},
    };
    return types;
}

bool registerQmlTypes(const std::function<int(const QmlTypeRegistration&)>& registrar)
{
    // The loop calls the registrar on the left of &&, so the call is made even when all is already
    // false; with the operands swapped, one failure would skip every later type. For results 5,
    // -1, 7 all three calls are made and the answer is false.
    bool all = true;
    for (const QmlTypeRegistration& type : qmlTypeRegistrations())
        all = registrar(type) != -1 && all;
    return all;
}

bool registerQmlTypes()
{
    // Registering again (a second engine in the process) answers with the
    // same type ids.
    return registerQmlTypes(
        [](const QmlTypeRegistration& type) { return type.registerType(ModuleUri, 1, 0, type.name); });
}

bool registerQmlInterface(const std::function<bool()>& registerEnums, const std::function<bool()>& registerTypes)
{
    // && stops at the first failure, so the order of the operands is what keeps the types from
    // being registered without their enumerations.
    const bool registered = registerEnums() && registerTypes();
    if (!registered)
        _gDebugPrint("Failed to register one or more types.");
    return registered;
}

bool registerQmlInterface()
{
    // The lambda selects the overload without arguments; std::function could not choose between
    // the two from the bare name registerQmlTypes.
    return registerQmlInterface(registerQmlEnums, [] { return registerQmlTypes(); });
}

} // namespace Touch::V1
