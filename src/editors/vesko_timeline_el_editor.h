#pragma once

// The scene editor's timeline element editor: its "Snap to presets" action
// decides whether clicked and dragged times snap to the edges of existing
// elements, its "Delete" action deletes the selected elements, and its
// preset-template element editor decides which templates suit which rows.
// It carries out the timing panel's edits and the drags of the selected
// elements as undo commands on the timeline it shows. Repeated edits of one
// kind (start, end, length, fade, release, move) on one selection, each
// within three seconds of the previous one, merge into one undo step; a
// selection change or an edit of another kind starts a new step.

#include "editor/timeline_el_editor.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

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
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Edits further apart than this start a new undo step.
    static constexpr std::chrono::milliseconds MergeWindow{3000};

    // What the selected elements target (commonTargetSpace).
    enum class TargetState { NoElement = 0, Mixed = 1, Common = 2 };

    // Neither is owned; both outlive the editor. The clock times the merge
    // window; the steady clock when none is given.
    VeskoTimelineElEditor(VeskoTimelineRowModel* model, const PresetTemplates::Library& library,
                          Clock clock = Clock());
    ~VeskoTimelineElEditor() override;

    // Checkable, checked at first.
    QAction* snapAction() const { return m_snapAction; }
    // Delete and Backspace; enabled while elements are selected.
    QAction* deleteAction() const { return m_deleteAction; }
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

    // Deletes the selected elements as one undo step; false when nothing
    // is shown or selected.
    bool deleteSelected();
    // The space every selected element targets, when they share one.
    std::pair<TargetState, std::int32_t> commonTargetSpace() const;
    // Times the merge window from now on; the steady clock for none.
    void setClock(Clock clock);
    // The merge number the next command takes (for tests).
    std::int32_t mergeNumber() const { return m_mergeNumber; }

    bool modifySelectedElements(const QString& text, const ElementModifier& modify, int mergeKey) override;
    unsigned setSelectedStartTime(std::int64_t start) override;
    unsigned setSelectedEndTime(std::int64_t end) override;
    unsigned setSelectedDuration(std::int64_t length) override;
    unsigned setSelectedFadeTime(std::int64_t fade) override;
    unsigned setSelectedReleaseTime(std::int64_t release) override;
    void onTimelineChanged() override;
    unsigned applyMove(const ElementTimesList& times) override;
    unsigned applySetStart(const ElementTimesList& times) override;
    unsigned applySetEnd(const ElementTimesList& times) override;

protected:
    void onSelectionChanged() override;

private:
    using TimeMap = std::map<std::uint32_t, std::int32_t>;
    using TimeOf = std::function<std::int32_t(const TimelineFragment&)>;
    // Each selected element whose wanted time differs from its own.
    TimeMap changedTimes(const TimeOf& current, const TimeOf& wanted) const;
    // Each listed element whose wanted time differs from its own.
    TimeMap changedTimes(const ElementTimesList& times, const TimeOf& current,
                         const std::function<std::int64_t(const ElementTimes&)>& wanted) const;
    template <class Command, class... Args>
    unsigned pushTimes(const TimeMap& times, std::int32_t kindKey, Args... args);
    // Opens, continues or closes the run of mergeable edits for the kind.
    void mergeStep(std::int32_t kindKey);
    void closeRun();

    QAction* m_snapAction;
    QAction* m_deleteAction;
    std::unique_ptr<VeskoPresetTemplateElementEditor> m_elementEditor;
    std::unique_ptr<TimelineElementTimeModel> m_timeModel;
    UndoFramework* m_undo = nullptr;
    Clock m_clock;
    std::int32_t m_mergeNumber = 0;
    bool m_runOpen = false;
    std::int32_t m_runKind = -1;
    std::chrono::steady_clock::time_point m_lastEdit;
    std::int32_t m_startKey;
    std::int32_t m_endKey;
    std::int32_t m_lengthKey;
    std::int32_t m_fadeKey;
    std::int32_t m_releaseKey;
    std::int32_t m_moveKey;
};
