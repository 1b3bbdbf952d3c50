#include "editors/scene_editor.h"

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
