#pragma once

// One labelled editor per parameter of the preset template the editor holds,
// in a two-column grid: a label right-aligned beside a small editor, or a
// label over a large one that spans both columns on the next row. The rows
// are built anew whenever the template's parameters change; a change of
// values only refreshes the editors. The editors come from a factory by
// parameter kind (the typed preset property editors unless another is
// given); a kind it makes no editor for gets no row.

#include "editor/abstract_preset_template_editor.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class AbstractPropertyEditor;
class QGridLayout;

class PresetTemplatePropertyEditorWidget : public QWidget
{
public:
    // The editor for one parameter description, without parent; null for
    // none. The editor is its own widget, so the grid owns both.
    using EditorFactory = std::function<std::unique_ptr<AbstractPropertyEditor>(PresetTemplates::AbstractEditor&,
                                                                                const PresetTemplates::Property&)>;

    // The editor outlives the widget; without a factory the rows get the
    // typed preset property editors.
    PresetTemplatePropertyEditorWidget(PresetTemplates::AbstractEditor& editor, EditorFactory factory,
                                       QWidget* parent = nullptr);
    ~PresetTemplatePropertyEditorWidget() override;

    // On the editor's propertiesChanged.
    void rebuild();
    // On the editor's propertyValuesChanged.
    void refreshValues();

    QGridLayout* grid() const { return m_grid; }
    // By parameter id, ascending.
    const std::map<std::uint16_t, AbstractPropertyEditor*>& editors() const { return m_editors; }
    // Every row's editor, in row order.
    const std::vector<AbstractPropertyEditor*>& rowEditors() const { return m_rows; }

    // The translated label of a parameter name id; empty for an unknown id.
    static QString parameterName(std::uint16_t nameId);

private:
    void clearGrid();

    PresetTemplates::AbstractEditor& m_editor;
    EditorFactory m_factory;
    QGridLayout* m_grid;
    std::map<std::uint16_t, AbstractPropertyEditor*> m_editors;
    std::vector<AbstractPropertyEditor*> m_rows;
};
