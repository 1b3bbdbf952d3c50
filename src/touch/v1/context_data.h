#pragma once

// The thirteen objects a theme of interface version 1 sees as its context
// properties, and the building of that context. The objects have no QObject
// parent: the data owns them and deletes them in reverse order
// ("tagSetModel" first, "dateTime" last). Objects QML must never delete are
// claimed for the program before they are published.

#include "touch/theme_context_data.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace Touch::V1 {

class QmlDateTimeFormat;
class QmlEventDetailsModel;
class QmlEventPropertyModel;
class QmlGroupObjectModel;
class QmlProjectModel;
class QmlSceneObjectModel;
class QmlScheduleEditInterface;
class QmlScheduleViewItemData;
class QmlScheduleViewState;
class QmlSpaceObjectModel;
class QmlSystemTimeMonitor;
class QmlTagObjectModel;
class QmlTagSetObjectModel;

struct ContextData
{
    ContextData();
    ~ContextData();
    ContextData(const ContextData&) = delete;
    ContextData& operator=(const ContextData&) = delete;

    // The context property names, in publishing order.
    static const QStringList& propertyNames();
    // Each name with its object, in publishing order.
    std::vector<std::pair<QString, QObject*>> published() const;

    std::unique_ptr<QmlDateTimeFormat> dateTime;
    std::unique_ptr<QmlEventDetailsModel> eventDetails;
    std::unique_ptr<QmlEventPropertyModel> eventEditProperties;
    std::unique_ptr<QmlGroupObjectModel> groupModel;
    std::unique_ptr<QmlProjectModel> project;
    std::unique_ptr<QmlSceneObjectModel> sceneModel;
    std::unique_ptr<QmlScheduleEditInterface> scheduleEditState;
    std::unique_ptr<QmlScheduleViewItemData> scheduleItems;
    std::unique_ptr<QmlScheduleViewState> scheduleState;
    std::unique_ptr<QmlSpaceObjectModel> spaceModel;
    std::unique_ptr<QmlSystemTimeMonitor> systemTimeMonitor;
    std::unique_ptr<QmlTagObjectModel> tagModel;
    std::unique_ptr<QmlTagSetObjectModel> tagSetModel;
};

// A new QML context under the inputs' parent context with the thirteen
// objects built over the inputs and published; none when an input is missing.
std::unique_ptr<ThemeContextData> createThemeContext(const ThemeContextInputs& inputs);

} // namespace Touch::V1
