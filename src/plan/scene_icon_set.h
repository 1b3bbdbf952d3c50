#pragma once

// The scene icons of the plan (static, dynamic and timeline scenes, each
// plain and selected), loaded by the plan scene on every theme change. An
// icon the theme lacks leaves its renderer empty, and it is not drawn.

#include <QSvgRenderer>

#include <cstdint>
#include <memory>

struct SceneIconSet
{
    std::unique_ptr<QSvgRenderer> staticScene;
    std::unique_ptr<QSvgRenderer> dynamicScene;
    std::unique_ptr<QSvgRenderer> timelineScene;
    std::unique_ptr<QSvgRenderer> staticSceneSelected;
    std::unique_ptr<QSvgRenderer> dynamicSceneSelected;
    std::unique_ptr<QSvgRenderer> timelineSceneSelected;

    // Reads the six icons from the current theme's folders.
    void reload();
    // The icon of a scene type (0 static, 1 dynamic, 2 timeline): the
    // selected one when asked for and present, else the plain one; null for
    // other types and empty slots.
    QSvgRenderer* renderer(std::uint8_t type, bool selected) const;
};
