/*
 * Keeps a grid of labels and editors in step with the properties of the preset template editor. A
 * change of the property list runs rebuild, which removes the old rows and asks the factory for
 * new ones; a change of values runs refreshValues over the rows that exist. The map and the row
 * list hold plain pointers to editors owned as child widgets, so both are emptied whenever the
 * rows are deleted.
 */
#include "widgets/scene/preset_template_property_editor_widget.h"

#include "programming/presets/preset_template_property.h"
#include "widgets/scene/abstract_property_editor.h"
#include "widgets/scene/preset_property_editor_factory.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

PresetTemplatePropertyEditorWidget::PresetTemplatePropertyEditorWidget(PresetTemplates::AbstractEditor& editor,
                                                                       EditorFactory factory, const Swatches& swatches,
                                                                       QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_picker(std::make_unique<VeskoColourPickerWidget>(swatches.palette))
    , m_factory(std::move(factory))
    , m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("presetTemplatePropertyEditor"));
    m_picker->setPaletteEdits(swatches.edits);
    // The default factory reaches the picker through this, so each editor it makes gets the same
    // one, which stays owned here.
    if (!m_factory)
        m_factory = [this](PresetTemplates::AbstractEditor& shown, const PresetTemplates::Property& property) {
            return makePresetPropertyEditor(shown, property, m_picker.get());
        };
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_grid);
    layout->addStretch(1);
    connect(&editor, &PresetTemplates::AbstractEditor::propertiesChanged, this,
            &PresetTemplatePropertyEditorWidget::rebuild);
    connect(&editor, &PresetTemplates::AbstractEditor::propertyValuesChanged, this,
            &PresetTemplatePropertyEditorWidget::refreshValues);
    // A panel built on its first show meets an editor whose template was
    // chosen before: its rows are made now, not at the next change.
    rebuild();
    // rebuild refreshes no editor itself, so the first values need this second step.
    refreshValues();
}

PresetTemplatePropertyEditorWidget::PresetTemplatePropertyEditorWidget(PresetTemplates::AbstractEditor& editor,
                                                                       EditorFactory factory, QWidget* parent)
    : PresetTemplatePropertyEditorWidget(editor, std::move(factory), Swatches(), parent)
{
}

PresetTemplatePropertyEditorWidget::~PresetTemplatePropertyEditorWidget()
{
    // The picker is a member and is destroyed before QWidget deletes the child rows, so an open
    // popover is closed while both still exist.
    closeColourPicker();
    // The editors go with their widgets, children of this one.
    m_editors.clear();
    m_rows.clear();
}

QString PresetTemplatePropertyEditorWidget::parameterName(std::uint16_t nameId)
{
    return PresetTemplates::propertyKindLabel(nameId);
}

void PresetTemplatePropertyEditorWidget::closeColourPicker()
{
    // Open under a step of a row about to go: it closes with its row.
    if (m_picker->isVisible())
        Popover::closeAll(m_picker.get());
}

void PresetTemplatePropertyEditorWidget::clearGrid()
{
    closeColourPicker();
    // takeAt hands over the layout item but deleting that item would leave its widget alive, so
    // the widget is deleted first. The loop ends when the grid returns null.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_editors.clear();
    m_rows.clear();
}

void PresetTemplatePropertyEditorWidget::rebuild()
{
    clearGrid();
    int row = 0;
    for (const PresetTemplates::Property& property : m_editor.propertyList()) {
        std::unique_ptr<AbstractPropertyEditor> made = m_factory(m_editor, property);
        // Skipping before row is advanced leaves no gap in the grid.
        if (!made || !made->widget())
            continue;
        // Ownership passes to the parent widget once addWidget adopts the editor; a unique_ptr
        // kept here would delete it a second time.
        AbstractPropertyEditor* editor = made.release();
        // A later description with the same id takes the map's entry; both
        // keep their rows and are refreshed.
        m_editors[std::uint16_t(PresetTemplates::kindOf(property))] = editor;
        m_rows.push_back(editor);
        auto* label = new QLabel(parameterName(editor->propertyKind()));
        // A captioned editor takes two grid rows, others one: captioned at row 0 fills rows 0 and
        // 1, and the next editor starts at row 2.
        if (editor->placement() == AbstractPropertyEditor::CaptionAbove) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_grid->addWidget(label, row, 0, 1, 2);
            m_grid->addWidget(editor->widget(), row + 1, 0, 1, 2);
            row += 2;
        } else {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->addWidget(label, row, 0);
            m_grid->addWidget(editor->widget(), row, 1);
            row += 1;
        }
    }
}

void PresetTemplatePropertyEditorWidget::refreshValues()
{
    for (AbstractPropertyEditor* editor : m_rows)
        editor->refresh();
}
