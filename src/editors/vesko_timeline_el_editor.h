#pragma once

// The scene editor's timeline element editor: its "Snap to presets" action
// decides whether clicked and dragged times snap to the edges of existing
// elements, and its preset-template element editor which templates suit
// which rows. It carries out the timing panel's edits of the selected
// elements as undo commands on the timeline it shows, and keeps the timing
// panel's model current with the selection and its own edits.

#include "editor/timeline_el_editor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QAction;
class TimelineElementTimeModel;
class TimelineFragment;
class UndoFramework;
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

    // Where the edits go; not owned. Without one every edit is refused.
    void setUndoFramework(UndoFramework* undo) { m_undo = undo; }
    // The timing panel's model.
    TimelineElementTimeModel& timeModel() const { return *m_timeModel; }
    // The timeline changed under the editor (a commit, an undo).
    void refreshTimes();

    bool modifySelectedElements(const QString& text, const ElementModifier& modify, int propertyId) override;
    unsigned setSelectedStartTime(std::int64_t start) override;
    unsigned setSelectedEndTime(std::int64_t end) override;
    unsigned setSelectedDuration(std::int64_t length) override;
    unsigned setSelectedFadeTime(std::int64_t fade) override;
    unsigned setSelectedReleaseTime(std::int64_t release) override;

protected:
    void onSelectionChanged() override;

private:
    using TimeMap = std::map<std::uint32_t, std::int32_t>;
    // Each selected element whose wanted time differs from its own.
    TimeMap changedTimes(const std::function<std::int32_t(const TimelineFragment&)>& current,
                         const std::function<std::int32_t(const TimelineFragment&)>& wanted) const;
    template <class Command, class... Args>
    unsigned pushTimes(const TimeMap& times, Args... args);

    QAction* m_snapAction;
    std::unique_ptr<VeskoPresetTemplateElementEditor> m_elementEditor;
    std::unique_ptr<TimelineElementTimeModel> m_timeModel;
    UndoFramework* m_undo = nullptr;
};
