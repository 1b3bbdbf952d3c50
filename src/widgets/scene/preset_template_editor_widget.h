#pragma once

// The preset template of the selected timeline elements: the template chooser
// above one labelled editor per parameter of the chosen template. A template
// chosen in the chooser is applied through the preset-template editor; a
// template change made elsewhere (an undo, another selection) moves the
// chooser without applying anything back.

#include "editor/abstract_preset_template_editor.h"
#include "widgets/scene/preset_template_library_widget.h"
#include "widgets/scene/preset_template_property_editor_widget.h"

#include <QWidget>

class SpaceMetaData;
class VeskoPresetLibrary;

class PresetTemplateEditorWidget : public QWidget
{
public:
    struct Sources
    {
        // The application's preset library and space metadata; both outlive the widget.
        VeskoPresetLibrary* library = nullptr;
        const SpaceMetaData* spaces = nullptr;
        // The parameters' editors by kind; the typed preset property editors
        // when empty.
        PresetTemplatePropertyEditorWidget::EditorFactory editors;
        // The saved colours the colour steps' picker offers.
        PresetTemplatePropertyEditorWidget::Swatches swatches;
    };

    // The editor outlives the widget; the sources' spaces must not be null.
    PresetTemplateEditorWidget(const Sources& sources, PresetTemplates::AbstractEditor& editor,
                               QWidget* parent = nullptr);
    ~PresetTemplateEditorWidget() override;

    void setTimelineMode(bool on);
    void setSpaceId(int spaceId);
    void setSelectionSpace(const PresetTemplateLibraryWidget::SelectionSpace& space);
    void selectPresetTemplate(PresetTemplates::PresetTemplateId id);

    PresetTemplateLibraryWidget* libraryWidget() const { return m_library; }
    PresetTemplatePropertyEditorWidget* propertyEditor() const { return m_properties; }

private:
    PresetTemplateLibraryWidget* m_library;
    PresetTemplatePropertyEditorWidget* m_properties;
};
