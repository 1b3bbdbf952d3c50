/*
 * Loads six SVG icons into renderers and picks one by scene type and selection. A reload refills
 * the existing renderers in place, so a pointer from renderer() outlives a theme change. Whether
 * an icon can be drawn is checked at each lookup.
 */
#include "plan/scene_icon_set.h"

#include <QFile>

namespace {

// The renderers stay across reloads (items never hold them); an icon the
// theme lacks leaves its renderer empty and unused.
void load(std::unique_ptr<QSvgRenderer>& slot, const char* name)
{
    if (!slot)
        slot = std::make_unique<QSvgRenderer>();
    const QString path = QStringLiteral("lmri:/icons/") + QLatin1String(name) + QStringLiteral(".svg");
    // Empty data is loaded for a missing file, or the previous theme's icon would stay in the
    // renderer.
    if (QFile::exists(path))
        slot->load(path);
    else
        slot->load(QByteArray());
}

QSvgRenderer* usable(const std::unique_ptr<QSvgRenderer>& slot)
{
    return slot && slot->isValid() ? slot.get() : nullptr;
}

} // namespace

void SceneIconSet::reload()
{
    load(staticScene, "scene_static");
    load(dynamicScene, "scene_dynamic");
    load(timelineScene, "scene_timeline");
    load(staticSceneSelected, "scene_static_selected");
    load(dynamicSceneSelected, "scene_dynamic_selected");
    load(timelineSceneSelected, "scene_timeline_selected");
}

QSvgRenderer* SceneIconSet::renderer(std::uint8_t type, bool selected) const
{
    const std::unique_ptr<QSvgRenderer>* plain[3] = {&staticScene, &dynamicScene, &timelineScene};
    const std::unique_ptr<QSvgRenderer>* chosen[3] = {&staticSceneSelected, &dynamicSceneSelected, &timelineSceneSelected};
    // Guards the array index below: type 255, for example, returns here.
    if (type > 2)
        return nullptr;
    // A selected scene of type 1 whose selected icon is not valid gets dynamicScene instead, and
    // null if that is not valid either.
    if (QSvgRenderer* renderer = selected ? usable(*chosen[type]) : nullptr)
        return renderer;
    return usable(*plain[type]);
}
