#include "plan/vesko_plan_scene.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/array_change.h"
#include "commands/command_services.h"
#include "commands/offset_fixture_instance_position_command.h"
#include "model/programming/fixture_instance.h"
#include "pellin_core/id_change_set.h"
#include "plan/scene_icon_set.h"

#include <QFileInfo>

namespace {

// An icon the theme lacks leaves its renderer empty: the items draw no icon.
void loadIcon(std::unique_ptr<QSvgRenderer>& renderer, const QString& name)
{
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>();
    const QString path = QStringLiteral("lmri:/icons/") + name + QStringLiteral(".svg");
    if (QFileInfo::exists(path))
        renderer->load(path);
    else
        renderer->load(QByteArray());
}

} // namespace

VeskoPlanScene::VeskoPlanScene(SceneIconSet& sceneIcons, UndoFramework& undoFramework,
                               VeskoSelectionManager& selection, QObject* parent)
    : PlanScene(parent), m_sceneIcons(sceneIcons), m_undoFramework(undoFramework), m_selection(selection)
{
}

bool VeskoPlanScene::nudgeSelection(const QPointF& offset)
{
    const Pellin::Bitvector& instances = m_selection.selection(FixtureInstance::_getArrayId());
    if (!instances.any())
        return false;
    auto nudge = std::make_unique<OffsetFixtureInstancePositionCommand>(CommandServices(m_selection), instances, offset);
    return m_undoFramework.push(nudge);
}

VeskoPlanScene::~VeskoPlanScene() = default;

void VeskoPlanScene::updateIcons()
{
    SceneIconSet& icons = m_sceneIcons;
    loadIcon(icons.staticScene, QStringLiteral("scene_static"));
    loadIcon(icons.dynamicScene, QStringLiteral("scene_dynamic"));
    loadIcon(icons.timelineScene, QStringLiteral("scene_timeline"));
    loadIcon(icons.staticSceneSelected, QStringLiteral("scene_static_selected"));
    loadIcon(icons.dynamicSceneSelected, QStringLiteral("scene_dynamic_selected"));
    loadIcon(icons.timelineSceneSelected, QStringLiteral("scene_timeline_selected"));
    update();
}

void VeskoPlanScene::onSelectionChanged(const IdChangeSet&, const IdChangeSet&)
{
}

void VeskoPlanScene::onBackgroundElementArrayChanged(const Archive::ArrayChange<BackgroundElement>&)
{
}

void VeskoPlanScene::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>&)
{
}

void VeskoPlanScene::onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>&)
{
}

void VeskoPlanScene::onLayoutArrayChanged(const Archive::ArrayChange<Layout>&)
{
}

void VeskoPlanScene::onSceneArrayChanged(const Archive::ArrayChange<Scene>&)
{
}

void VeskoPlanScene::onSpaceArrayChanged(const Archive::ArrayChange<Space>&)
{
}

void VeskoPlanScene::onStationArrayChanged(const Archive::ArrayChange<Station>&)
{
}
