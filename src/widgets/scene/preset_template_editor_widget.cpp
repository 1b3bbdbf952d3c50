/*
 * Stacks the template chooser above the parameter editors and ties the chooser to the
 * preset-template editor in both directions. An activated preset sets the editor's template id,
 * and a changed id moves the chooser. The setters only forward to the chooser.
 */
#include "widgets/scene/preset_template_editor_widget.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

PresetTemplateEditorWidget::PresetTemplateEditorWidget(const Sources& sources, PresetTemplates::AbstractEditor& editor,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_library(new PresetTemplateLibraryWidget(sources.library, *sources.spaces))
    , m_properties(new PresetTemplatePropertyEditorWidget(editor, sources.editors, sources.swatches))
{
    setObjectName(QStringLiteral("presetTemplateEditor"));
    connect(m_library, &PresetTemplateLibraryWidget::presetActivated, &editor,
            &PresetTemplates::AbstractEditor::setPresetTemplateId);
    // Both children are made without a parent; adding them to this layout gives them to the
    // widget, which then deletes them. Spare height goes to the parameters.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_library, 0);
    layout->addWidget(m_properties, 1);
    connect(&editor, &PresetTemplates::AbstractEditor::presetTemplateIdChanged, m_library,
            [this](PresetTemplates::PresetTemplateId id) {
                // Keeps the chooser from announcing this move as a user's choice, which would
                // apply the template again, for instance right after an undo.
                const QSignalBlocker blocker(m_library);
                m_library->setCurrentPresetTemplateId(id);
            });
}

PresetTemplateEditorWidget::~PresetTemplateEditorWidget() = default;

void PresetTemplateEditorWidget::setTimelineMode(bool on)
{
    m_library->setTimelineMode(on);
}

void PresetTemplateEditorWidget::setSpaceId(int spaceId)
{
    m_library->setSpaceId(spaceId);
}

void PresetTemplateEditorWidget::setSelectionSpace(const PresetTemplateLibraryWidget::SelectionSpace& space)
{
    m_library->setSelectionSpace(space);
}

void PresetTemplateEditorWidget::selectPresetTemplate(PresetTemplates::PresetTemplateId id)
{
    m_library->selectPresetTemplate(id);
}
