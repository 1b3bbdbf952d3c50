#pragma once

// What a theme is loaded into: a QML context, a child of the engine's root
// context, with the objects of one QML interface version published in it.
// The engine holds it through this base whatever the version.

#include "touch/interface_version.h"

#include <memory>

class QQmlContext;

namespace Touch {

class ProjectManager;
class ScheduleViewCoordinator;

class ThemeContextData
{
public:
    virtual ~ThemeContextData() = default;

    virtual QQmlContext* getContext() const = 0;
};

// The runtime's objects a theme context is built over; all outlive it.
struct ThemeContextInputs
{
    QQmlContext* parentContext = nullptr;
    ProjectManager* projectManager = nullptr;
    ScheduleViewCoordinator* coordinator = nullptr;
};

// The context of the version's major; none for a major without one or for
// missing inputs.
std::unique_ptr<ThemeContextData> createThemeContext(const ThemeContextInputs& inputs, InterfaceVersion version);

} // namespace Touch
