#pragma once

// Which preset templates suit which timeline rows: only space and space-group
// rows take a preset, and the template that plays a static scene only rows
// of that scene's space or of spaces inside it.

#include <QObject>

#include <cstdint>

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class VeskoPresetTemplateElementEditor : public QObject
{
    Q_OBJECT

public:
    // The library is not owned and outlives the editor.
    explicit VeskoPresetTemplateElementEditor(const PresetTemplates::Library& library, QObject* parent = nullptr);
    ~VeskoPresetTemplateElementEditor() override;

    // Whether an element of the template may lie on the row (a row key whose
    // first byte is the row kind).
    bool canApplyToRow(std::uint16_t templateId, std::uint64_t rowKey) const;

private:
    const PresetTemplates::Library& m_library;
};
