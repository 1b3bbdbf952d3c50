#pragma once

// The scene icons of the plan (static, dynamic and timeline scenes, each
// plain and selected), loaded by the plan scene on every theme change.

#include <QSvgRenderer>

#include <memory>

struct SceneIconSet
{
    std::unique_ptr<QSvgRenderer> staticScene;
    std::unique_ptr<QSvgRenderer> dynamicScene;
    std::unique_ptr<QSvgRenderer> timelineScene;
    std::unique_ptr<QSvgRenderer> staticSceneSelected;
    std::unique_ptr<QSvgRenderer> dynamicSceneSelected;
    std::unique_ptr<QSvgRenderer> timelineSceneSelected;
};
