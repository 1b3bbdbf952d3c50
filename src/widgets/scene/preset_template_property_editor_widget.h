#pragma once

// One labelled editor per parameter of the preset template the editor holds,
// in a two-column grid: a label right-aligned beside a small editor, or a
// label over a large one that spans both columns on the next row. The rows
// are built anew whenever the template's parameters change; a change of
// values only refreshes the editors. The editors come from a factory by
// parameter kind (the typed preset property editors unless another is
// given); a kind it makes no editor for gets no row.

#include "editor/abstract_preset_template_editor.h"
#include "widgets/colour/vesko_colour_picker_widget.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class AbstractPropertyEditor;
class ColourPalette;
class QGridLayout;

class PresetTemplatePropertyEditorWidget : public QWidget
{
public:
    // The editor for one parameter description, without parent; null for
    // none. The editor is its own widget, so the grid owns both.
    using EditorFactory = std::function<std::unique_ptr<AbstractPropertyEditor>(PresetTemplates::AbstractEditor&,
                                                                                const PresetTemplates::Property&)>;

    // The saved colours that the colour editors' picker offers (the palette
    // not owned, may be null) and how a colour saved or deleted there
    // reaches them.
    struct Swatches
    {
        ColourPalette* palette = nullptr;
        VeskoColourPickerWidget::PaletteEdits edits;
    };

    // The editor outlives the widget; without a factory the rows get the
    // typed preset property editors, whose colour steps share one picker.
    PresetTemplatePropertyEditorWidget(PresetTemplates::AbstractEditor& editor, EditorFactory factory,
                                       const Swatches& swatches, QWidget* parent = nullptr);
    // Without saved colours.
    PresetTemplatePropertyEditorWidget(PresetTemplates::AbstractEditor& editor, EditorFactory factory,
                                       QWidget* parent = nullptr);
    ~PresetTemplatePropertyEditorWidget() override;

    // On the editor's propertiesChanged.
    void rebuild();
    // On the editor's propertyValuesChanged.
    void refreshValues();

    QGridLayout* grid() const { return m_grid; }
    // Shared by the colour editors; hidden and without parent between uses.
    VeskoColourPickerWidget* colourPicker() const { return m_picker.get(); }
    // By parameter id, ascending.
    const std::map<std::uint16_t, AbstractPropertyEditor*>& editors() const { return m_editors; }
    // Every row's editor, in row order.
    const std::vector<AbstractPropertyEditor*>& rowEditors() const { return m_rows; }

    // The translated label of a parameter name id; empty for an unknown id.
    static QString parameterName(std::uint16_t nameId);

private:
    void clearGrid();

    void closeColourPicker();

    PresetTemplates::AbstractEditor& m_editor;
    std::unique_ptr<VeskoColourPickerWidget> m_picker;
    EditorFactory m_factory;
    QGridLayout* m_grid;
    std::map<std::uint16_t, AbstractPropertyEditor*> m_editors;
    std::vector<AbstractPropertyEditor*> m_rows;
};
