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
