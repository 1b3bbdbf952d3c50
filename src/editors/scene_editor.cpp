#include "editors/scene_editor.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"

#include <QAction>

SceneEditor::SceneEditor(QObject* parent)
    : QObject(parent), m_rebuildIndicator(std::make_unique<QAction>())
{
    m_rebuildIndicator->setVisible(false);
    retranslate();
}

SceneEditor::~SceneEditor() = default;

void SceneEditor::updateIcons()
{
}

void SceneEditor::retranslate()
{
    m_rebuildIndicator->setText(tr("Building timelines..."));
}

void SceneEditor::onTimelineArrayChanged()
{
}

void SceneEditor::setRebuildQueued(bool queued)
{
    m_rebuildIndicator->setVisible(queued);
}

void SceneEditor::setCurrentScene(int sceneId, std::uint8_t type, const Pellin::Bitvector& fixtures)
{
    m_sceneId = sceneId;
    m_sceneType = type;
    m_fixtures.reset();
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos && id < m_fixtures.size(); id = fixtures.find_next(id))
        m_fixtures.set(id);
    emit currentSceneChanged(sceneId);
}

void SceneEditor::clearCurrentScene()
{
    m_sceneId = -1;
    m_sceneType = 255;
    m_fixtures.reset();
    emit currentSceneChanged(-1);
}

bool SceneEditor::activate(std::uint32_t sceneId)
{
    const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(sceneId));
    if (!scene || scene->getType() == Scene::Off)
        return false;
    if (m_sceneId >= 0)
        clearCurrentScene();
    const Pellin::Bitvector fixtures =
        UsageTracker::getFixturesInSpace(scene->getLocation().spaceId, UsageTracker::SubSpaceMode::Descendants);
    setCurrentScene(static_cast<int>(sceneId), scene->getType(), fixtures);
    return true;
}
