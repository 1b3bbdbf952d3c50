#pragma once

// Which preset templates suit which timeline elements: only elements on
// space and space-group rows take a preset, and the template that plays a
// static scene only rows of that scene's space or of spaces inside it.
// Elements whose parameters no template makes (recordings, texts, custom
// elements) never change their template.

#include "editor/preset_template_element_editor.h"

#include <cstdint>

class TimelineEl;
class TimelineElEditor;

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class VeskoPresetTemplateElementEditor : public PresetTemplates::ElementEditor
{
    Q_OBJECT

public:
    // Neither is owned; both outlive the editor.
    VeskoPresetTemplateElementEditor(const PresetTemplates::Library& library, TimelineElEditor* elements,
                                     QObject* parent = nullptr);
    ~VeskoPresetTemplateElementEditor() override;

    // Whether an element of the template may target the row (a row key whose
    // first byte is the row kind, bytes 1 and 2 the object id).
    bool isTargetAllowed(std::uint16_t templateId, std::uint64_t rowKey) const;
    bool canApplyToRow(PresetTemplates::PresetTemplateId id, std::uint64_t rowKey) const override;
    // Whether the element holds a template's parameters and every row it
    // targets may take the template.
    bool canApplyToElement(PresetTemplates::PresetTemplateId id, const TimelineEl& element) const override;

private:
    const PresetTemplates::Library& m_library;
};
