#pragma once

// The properties panel's page while the timeline element painter is in use
// ("Add preset"): the preset chooser and the parameters of the preset that the
// painter paints, with Reset and Randomise in the tool bar. The chooser also
// offers static-scene presets, limited to those whose space encloses or lies
// within the edited scene's space; entering a timeline scene shows the
// painter's preset as chosen.

#include "pellin_widgets/translatable_widget.h"
#include "widgets/properties_view.h"
#include "widgets/scene/preset_template_editor_widget.h"

#include <QWidget>

class SceneEditor;
class TimelineElementPainter;

class TimelineElementPainterWidget : public TranslatableWidget<PropertiesView<QWidget>, Ui::NoForm>
{
public:
    // Both outlive the widget; the sources' spaces must not be null.
    TimelineElementPainterWidget(SceneEditor& scenes, TimelineElementPainter& painter,
                                 const PresetTemplateEditorWidget::Sources& sources, QWidget* parent = nullptr);
    ~TimelineElementPainterWidget() override;

    PresetTemplateEditorWidget* presetEditor() const { return m_editor; }

    // Follows the scene being edited.
    void onCurrentSceneChanged();

private:
    SceneEditor& m_scenes;
    TimelineElementPainter& m_painter;
    PresetTemplateEditorWidget* m_editor;
};
