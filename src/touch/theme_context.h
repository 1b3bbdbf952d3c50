#pragma once

// The QML context a theme's window is created in: a child of the engine's
// root context carrying the runtime's objects as the theme's context
// properties ("dateTime", "eventDetails", "eventEditProperties",
// "groupModel", "project", "sceneModel", "scheduleEditState",
// "scheduleItems", "scheduleState", "spaceModel", "systemTimeMonitor",
// "tagModel", "tagSetModel"). Only interface major version 1 has one.

#include "touch/interface_version.h"

#include <QStringList>

#include <memory>

class QQmlContext;

namespace Touch {

class ProjectManager;
class ScheduleViewCoordinator;

class ThemeContext
{
public:
    struct ContextData
    {
        QQmlContext* rootContext = nullptr;
        ProjectManager* projectManager = nullptr;
        ScheduleViewCoordinator* coordinator = nullptr;
    };

    static const QStringList& propertyNames();
    // Null for a version without a context of its own.
    static std::unique_ptr<ThemeContext> create(InterfaceVersion version, const ContextData& data);

    ~ThemeContext();
    ThemeContext(const ThemeContext&) = delete;
    ThemeContext& operator=(const ThemeContext&) = delete;

    QQmlContext* context() const { return m_context.get(); }

private:
    explicit ThemeContext(const ContextData& data);

    std::unique_ptr<QQmlContext> m_context;
};

} // namespace Touch
