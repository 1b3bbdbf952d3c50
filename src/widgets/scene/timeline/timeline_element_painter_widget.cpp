/*
 * Wraps a preset editor, switched to timeline mode, around the painter's own parameters and adds
 * their reset and randomise actions. Every change of the current scene passes through
 * onCurrentSceneChanged, which sets the editor's space and, for a timeline, its preset.
 */
#include "widgets/scene/timeline/timeline_element_painter_widget.h"

#include "editors/scene_editor.h"
#include "model/programming/scene.h"
#include "plan/timeline_element_painter.h"

#include <QVBoxLayout>

TimelineElementPainterWidget::TimelineElementPainterWidget(SceneEditor& scenes, TimelineElementPainter& painter,
                                                           const PresetTemplateEditorWidget::Sources& sources,
                                                           QWidget* parent)
    : TranslatableWidget<PropertiesView<QWidget>, Ui::NoForm>(parent)
    , m_scenes(scenes)
    , m_painter(painter)
    , m_editor(new PresetTemplateEditorWidget(sources, painter.parameters(), this))
{
    setObjectName(QStringLiteral("timelineElementPainterProperties"));
    m_editor->setTimelineMode(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    addAction(painter.parameters().resetAction(), true);
    addAction(painter.parameters().randomiseAction(), true);
    connect(&m_scenes, &SceneEditor::currentSceneChanged, this, [this] { onCurrentSceneChanged(); });
    // The signal reports later changes only, so a scene that is already open has to be picked up
    // by hand.
    onCurrentSceneChanged();
}

TimelineElementPainterWidget::~TimelineElementPainterWidget() = default;

void TimelineElementPainterWidget::onCurrentSceneChanged()
{
    const std::uint8_t type = m_scenes.currentSceneType();
    // With no scene open, -1 is passed and the scene editor is not asked for a space.
    m_editor->setSpaceId(type == Scene::NoType ? -1 : m_scenes.getSpaceId());
    if (type == Scene::Timeline)
        m_editor->selectPresetTemplate(m_painter.parameters().presetTemplateId());
}
