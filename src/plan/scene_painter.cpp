#include "plan/scene_painter.h"

#include "model/programming/scene.h"

ScenePainter::ScenePainter(QObject* parent)
    : QObject(parent)
{
    retranslate();
}

ScenePainter::~ScenePainter() = default;

void ScenePainter::retranslate()
{
    updateTitle();
    m_stateText.setTipText(
        tr("Click on the canvas to create a scene. Ctrl+click to create multiple scenes. Press Escape to cancel."));
}

void ScenePainter::updateTitle()
{
    m_stateText.setTitleText(tr("Adding %1 scenes").arg(Scene::getTypeName(m_sceneType).toLower()));
}
