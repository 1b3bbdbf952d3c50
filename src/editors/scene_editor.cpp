#include "editors/scene_editor.h"

SceneEditor::SceneEditor(VeskoAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
}

SceneEditor::~SceneEditor() = default;

void SceneEditor::updateIcons()
{
}

void SceneEditor::retranslate()
{
}

void SceneEditor::onTimelineArrayChanged()
{
}
