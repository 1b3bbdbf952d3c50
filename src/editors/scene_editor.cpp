#include "editors/scene_editor.h"

#include <QAction>

SceneEditor::SceneEditor(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_rebuildIndicator(std::make_unique<QAction>()), m_engine(engine)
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
