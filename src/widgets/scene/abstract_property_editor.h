#pragma once

// The face through which the preset property panel holds the editor of one
// template parameter: the widget to lay out, whether its label goes beside
// it (1) or above it (2, the large colour, colour-temperature and intensity
// editors), the parameter's name id, and a refresh that reads the value
// again from the preset-template editor.

#include "editor/abstract_preset_template_editor.h"

#include <cstdint>

class QWidget;

class AbstractPropertyEditor
{
public:
    enum LayoutKind : int { SideBySide = 1, LabelAbove = 2 };

    // The editor outlives this one.
    AbstractPropertyEditor(PresetTemplates::AbstractEditor* editor, std::uint16_t nameId)
        : m_editor(editor), m_nameId(nameId)
    {
    }
    virtual ~AbstractPropertyEditor() = default;
    AbstractPropertyEditor(const AbstractPropertyEditor&) = delete;
    AbstractPropertyEditor& operator=(const AbstractPropertyEditor&) = delete;

    virtual QWidget* widget() = 0;
    virtual int layoutKind() const { return SideBySide; }
    virtual void refresh() = 0;

    PresetTemplates::AbstractEditor* editor() const { return m_editor; }
    std::uint16_t nameId() const { return m_nameId; }

private:
    PresetTemplates::AbstractEditor* m_editor;
    std::uint16_t m_nameId;
};
