#pragma once

// The scene editor's timeline element editor: its "Snap to presets" action
// decides whether clicked and dragged times snap to the edges of existing
// elements, and its preset-template element editor which templates suit
// which rows.

#include "editor/timeline_el_editor.h"

#include <memory>

class QAction;
class VeskoPresetTemplateElementEditor;
class VeskoTimelineRowModel;

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class VeskoTimelineElEditor : public TimelineElEditor
{
    Q_OBJECT

public:
    // Neither is owned; both outlive the editor.
    VeskoTimelineElEditor(VeskoTimelineRowModel* model, const PresetTemplates::Library& library);
    ~VeskoTimelineElEditor() override;

    // Checkable, checked at first.
    QAction* snapAction() const { return m_snapAction; }
    VeskoPresetTemplateElementEditor& elementEditor() const { return *m_elementEditor; }

    bool isSnapToPresetsEnabled() const override;

    void retranslate();
    void updateIcons();

private:
    QAction* m_snapAction;
    std::unique_ptr<VeskoPresetTemplateElementEditor> m_elementEditor;
};
