#pragma once

// The face through which the preset property panel holds the editor of one
// template property: the widget to lay out, whether its caption goes beside
// it (1) or above it (2, the large colour, colour-temperature and intensity
// editors), the property's kind, and a refresh that reads the value again
// from the preset-template editor. An editor keeps no value of its own:
// every edit goes straight to the preset-template editor.

#include "editor/abstract_preset_template_editor.h"

#include <cstdint>

class QWidget;

class AbstractPropertyEditor
{
public:
    enum Placement : int { SideBySide = 1, CaptionAbove = 2 };

    // The editor outlives this one.
    AbstractPropertyEditor(PresetTemplates::AbstractEditor* editor, std::uint16_t propertyKind)
        : m_editor(editor), m_propertyKind(propertyKind)
    {
    }
    virtual ~AbstractPropertyEditor() = default;
    AbstractPropertyEditor(const AbstractPropertyEditor&) = delete;
    AbstractPropertyEditor& operator=(const AbstractPropertyEditor&) = delete;

    virtual QWidget* widget() = 0;
    virtual int placement() const { return SideBySide; }
    virtual void refresh() = 0;

    PresetTemplates::AbstractEditor* editor() const { return m_editor; }
    std::uint16_t propertyKind() const { return m_propertyKind; }

protected:
    // The key of every value type but colour, whose steps are indexed.
    PresetTemplates::PropertyKey key() const { return {PresetTemplates::PropertyKind(m_propertyKind), 0}; }
    QVariant currentValue() const { return m_editor->value(key()); }
    void write(const QVariant& value) const { m_editor->setValue(key(), value); }

private:
    PresetTemplates::AbstractEditor* m_editor;
    std::uint16_t m_propertyKind;
};
