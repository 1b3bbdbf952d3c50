#pragma once

// The tool behind painting timeline elements in the scene editor: its "Add
// preset" action enters and leaves the machine's "TimelineElementPainter"
// mode, and it follows that mode: armed while it lasts, dragging while an
// element is drawn, cancelled after Escape until the button is released.
// Holding Control keeps painting after a placement; releasing it ends the
// mode once something was placed.
//
// The timeline widget owns the mouse and reports pointer times, the row under
// the pointer and the button; the painter snaps and clamps the times, checks
// that the new element fits on its row and creates it as one undo step, with
// the template and values of its parameters.

#include "pellin_core/id_set.h"
#include "plan/timeline_element_painter_parameters.h"

#include <QObject>
#include <QUuid>

#include <cstdint>

class Preferences;
class QAction;
class SceneEditor;
class TimeCursor;
class UndoFramework;
class VeskoStateMachine;

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class TimelineElementPainter : public QObject
{
    Q_OBJECT

public:
    enum State : int { Inactive = 0, Armed = 1, Dragging = 2, Cancelled = 3 };

    // An element is at least this long, and a click makes one this long
    // unless the next element or the timeline's end comes first.
    static constexpr std::int64_t MinimumLength = 100;
    static constexpr std::int64_t ClickLength = 10000;

    // None is owned; all outlive the painter.
    TimelineElementPainter(VeskoStateMachine& machine, TimeCursor& cursor, SceneEditor& sceneEditor,
                           Preferences& preferences, const PresetTemplates::Library& library, UndoFramework& undo,
                           QObject* parent = nullptr);
    ~TimelineElementPainter() override;

    // Checking it posts the mode's activation, unchecking its deactivation.
    QAction* action() const { return m_action; }
    TimelineElementPainterParameters& parameters() { return m_parameters; }
    State state() const { return m_state; }
    bool singlePlacement() const { return m_singlePlacement; }
    // True after a placement ends the mode; otherwise only stored.
    void setSinglePlacement(bool single);

    // What the timeline widget reports and asks, in the order it does.
    void setRow(std::uint64_t rowKey) { m_row = rowKey; }
    std::uint64_t row() const { return m_row; }
    bool canPlaceOnCurrentRow() const { return canPlaceOnRow(m_row); }
    // Whether an element of the current template may lie on the row.
    bool canPlaceOnRow(std::uint64_t rowKey) const;
    // Times in milliseconds; scale in pixels per millisecond.
    void updatePointer(std::int64_t time, double scale);
    void beginDrag();
    void finishDrag();
    void placeAtClick(std::int64_t time, double scale);
    // Escape while dragging: the drag is dropped until the button goes up.
    void cancelDrag();
    void resumeAfterCancel();
    // The new element's ghost while dragging.
    std::int64_t ghostStart() const { return m_state == Dragging ? m_dragStart : m_current; }
    std::int64_t ghostEnd() const { return m_current; }
    // Whether the element the ghost shows may be created.
    bool isValid() const { return m_valid; }

    // The scene editor applying a media clip: only while armed or cancelled.
    void selectPresetTemplateIfIdle(PresetTemplates::PresetTemplateId id);
    // Project activation: the remembered template is chosen again.
    void restorePresetTemplate();
    // Project deactivation: the next project starts with the default template.
    void forgetPresetTemplate();
    // The template remembered by identity.
    const QUuid& currentPreset() const { return m_parameters.rememberedUuid(); }
    // Before media clips go: when the current template plays one of them, the
    // painter takes the library's default.
    void releaseMediaClips(const Pellin::Bitvector& clips);
    // Scenes removed: the same for a template that plays one of them.
    void onScenesRemoved(const Pellin::Bitvector& scenes);

    // The fade of a new element: a static scene's own fade, else the
    // preference's.
    std::int32_t defaultFadeTime() const;

    // Icons follow the theme in use.
    void refreshIcons();
    // Texts follow the language in use.
    void retranslate();

signals:
    void activeChanged(bool isActive);
    void presetTemplateIdChanged(PresetTemplates::PresetTemplateId id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEntered();
    void onExited();
    void endPainting();
    void setState(State state);
    std::int64_t snap(std::int64_t time, double scale, bool dragging) const;
    void checkSpan();
    void fallBackToDefault();

    VeskoStateMachine& m_machine;
    TimeCursor& m_cursor;
    SceneEditor& m_sceneEditor;
    Preferences& m_preferences;
    const PresetTemplates::Library& m_library;
    UndoFramework& m_undo;
    TimelineElementPainterParameters m_parameters;
    State m_state = Inactive;
    std::uint64_t m_row = 0;
    std::int64_t m_dragStart = 0;
    std::int64_t m_current = 0;
    bool m_valid = false;
    bool m_singlePlacement = true;
    bool m_placed = false;
    QAction* m_action;
};
