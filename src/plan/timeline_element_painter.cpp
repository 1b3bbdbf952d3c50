/*
 * Turns pointer reports into new timeline elements while the machine's painting mode lasts. The
 * action only posts events; the mode's entered and exited signals arm the painter and end it. In
 * between, updatePointer keeps the snapped position, beginDrag fixes the start, and finishDrag
 * creates the element and either arms again or ends painting. A click runs through the same
 * finishDrag as a drag of computed length. The row, start, current position and validity are
 * shared by these steps, so the row and pointer must be reported before a drag begins.
 */
#include "plan/timeline_element_painter.h"

#include "appengine/services/activate_timeline_element_painter_event.h"
#include "appengine/services/deactivate_timeline_element_painter_event.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "commands/create_timeline_elements_command.h"
#include "editor/timescale_model.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/media_clip.h"
#include "model/programming/scene.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/static_scene.h"
#include "plan/time_cursor.h"
#include "programming/presets/preset_library.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr std::int32_t FallbackFadeTime = 2000;

// A key whose low eight bits are zero names no row: 0x300 and the initial m_row of 0 are refused,
// 0x301 passes.
bool isRow(std::uint64_t rowKey)
{
    return (rowKey & 0xFF) != 0;
}

} // namespace

TimelineElementPainter::TimelineElementPainter(VeskoStateMachine& machine, TimeCursor& cursor,
                                               SceneEditor& sceneEditor, Preferences& preferences,
                                               const PresetTemplates::Library& library, UndoFramework& undo,
                                               QObject* parent)
    : QObject(parent)
    , m_machine(machine)
    , m_cursor(cursor)
    , m_sceneEditor(sceneEditor)
    , m_preferences(preferences)
    , m_library(library)
    , m_undo(undo)
    , m_parameters(library)
    , m_action(new QAction(this))
{
    connect(&m_parameters, &TimelineElementPainterParameters::presetTemplateIdChanged, this,
            &TimelineElementPainter::presetTemplateIdChanged);
    m_action->setObjectName(QStringLiteral("addPresetAction"));
    m_action->setCheckable(true);
    connect(m_action, &QAction::toggled, this, [this](bool on) {
        if (on)
            m_machine.postEvent(new ActivateTimelineElementPainterEvent);
        else
            m_machine.postEvent(new DeactivateTimelineElementPainterEvent);
    });
    QAbstractState* mode = m_machine.timelineElementPainterState();
    connect(mode, &QAbstractState::entered, this, &TimelineElementPainter::onEntered);
    connect(mode, &QAbstractState::exited, this, &TimelineElementPainter::onExited);
    retranslate();
}

TimelineElementPainter::~TimelineElementPainter()
{
    // The application object may already be gone when the painter is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TimelineElementPainter::setSinglePlacement(bool single)
{
    // The stored flag is left as it is here; onEntered sets it anew for the next run, when
    // m_placed is false again.
    if (single && m_placed) {
        m_machine.postEvent(new DeactivateTimelineElementPainterEvent);
        return;
    }
    m_singlePlacement = single;
}

bool TimelineElementPainter::canPlaceOnRow(std::uint64_t rowKey) const
{
    const VeskoTimelineElEditor* editor = m_sceneEditor.timelineElEditor();
    const PresetTemplates::PresetTemplateId id = m_parameters.presetTemplateId();
    return isRow(rowKey) && editor && id != PresetTemplates::AbstractEditor::NoTemplate
           && editor->elementEditor().canApplyToRow(id, rowKey);
}

// Tries element edges first, if the editor has that switched on, and falls back to the grid when
// no edge is near enough at this scale. Without an editor only the grid applies.
std::int64_t TimelineElementPainter::snap(std::int64_t time, double scale, bool dragging) const
{
    TimelineRowModel& rows = m_sceneEditor.timelineRowModel();
    const std::int64_t clamped = rows.clampToTimeline(time);
    const VeskoTimelineElEditor* editor = m_sceneEditor.timelineElEditor();
    if (editor && editor->isSnapToPresetsEnabled()) {
        // While dragging the drag's own start is no candidate and the end is.
        const std::int64_t candidate = rows.nearestBoundary(clamped, m_dragStart, dragging, !dragging);
        if (const auto snapped = TimelineRowModel::snapToBoundary(clamped, candidate, scale))
            return *snapped;
    }
    // The grid may round past the end.
    return rows.clampToTimeline(TimescaleModel::snapTime(clamped, scale));
}

void TimelineElementPainter::checkSpan()
{
    // Start and end coincide when a drag begins at the timeline's very end, because clamping takes
    // the minimum length away again; such an empty span is refused.
    m_valid = m_current != m_dragStart
              && !m_sceneEditor.timelineRowModel().isSpanOccupied(m_row, m_dragStart, m_current);
}

// While armed this only moves the position and the cursor line; validity is worked out during a
// drag.
void TimelineElementPainter::updatePointer(std::int64_t time, double scale)
{
    const bool dragging = m_state == Dragging;
    m_current = snap(time, scale, dragging);
    // With a start of 5000, a pointer at 4200 still gives an end of 5100.
    if (dragging) {
        // An element grows only to the right of its start.
        m_current = m_sceneEditor.timelineRowModel().clampToTimeline(std::max(m_current, m_dragStart + MinimumLength));
        checkSpan();
    }
    m_cursor.setTime(std::chrono::milliseconds(m_current), TimeCursor::Pointer);
}

// Starts from the position the last updatePointer stored, and opens the ghost at the shortest
// length, so 5000 shows 5000 to 5100 before the pointer moves.
void TimelineElementPainter::beginDrag()
{
    m_dragStart = m_current;
    setState(Dragging);
    m_current = m_sceneEditor.timelineRowModel().clampToTimeline(m_dragStart + MinimumLength);
    checkSpan();
    m_cursor.setTime(std::chrono::milliseconds(m_current), TimeCursor::Pointer);
}

void TimelineElementPainter::placeAtClick(std::int64_t time, double scale)
{
    if (m_state != Armed || !isRow(m_row))
        return;
    TimelineRowModel& rows = m_sceneEditor.timelineRowModel();
    // finishDrag takes m_dragStart as the start only in this state; otherwise it would use
    // m_current for both ends.
    setState(Dragging);
    m_dragStart = -1; // excludes no edge
    m_dragStart = snap(time, scale, true);
    // From a start of 5000 the end is 15000, or 9000 if the next element starts there. A next
    // start of 5050 is too close: the end is raised to 5100 and checkSpan decides whether that
    // fits.
    std::int64_t end = std::min(rows.nextStart(m_row, m_dragStart), m_dragStart + ClickLength);
    m_current = rows.clampToTimeline(std::max(end, m_dragStart + MinimumLength));
    checkSpan();
    finishDrag();
}

// Creates the element if the last check allowed it. After cancelDrag m_valid is false, so a finish
// that follows creates nothing.
void TimelineElementPainter::finishDrag()
{
    TimelineRowModel& rows = m_sceneEditor.timelineRowModel();
    std::int64_t start = m_state == Dragging ? m_dragStart : m_current;
    const std::int64_t end = m_current;
    bool valid = m_valid;
    // A span cut short by the timeline's end would fall below the shortest
    // element, which the timeline refuses: it reaches back from the end instead.
    if (valid && end - start < MinimumLength && end == rows.timelineLength()) {
        // On a timeline of 60000, a drag from 59960 is only 40 long, so the start moves back to
        // 59900. The widened span is checked again because the added part may meet another
        // element. On a timeline shorter than the minimum the start stops at 0.
        start = std::max<std::int64_t>(0, end - MinimumLength);
        valid = end > start && !rows.isSpanOccupied(m_row, start, end);
    }
    if (isRow(m_row) && valid && m_parameters.presetTemplateId() != PresetTemplates::AbstractEditor::NoTemplate) {
        CreateTimelineElementsCommand::Element record;
        record.element.linkedRows.insert(FixOrGroupKey::fromUInt64(m_row));
        record.element.assignParameters(m_parameters.values());
        record.start = std::int32_t(start);
        record.end = std::int32_t(end);
        record.fade = defaultFadeTime();
        record.release = 0;
        // The id is cast to unsigned below, so a negative one must not get that far.
        if (rows.timelineId() >= 0) {
            auto command = std::make_unique<CreateTimelineElementsCommand>(std::uint32_t(rows.timelineId()), record);
            command->setCallback(&rows);
            m_undo.push(command);
        }
        m_placed = true;
    }
    // m_placed stays set until painting ends. With Control held the painter arms again here, and
    // releasing the key later finds m_placed set and ends the mode. A refused first attempt also
    // arms again, so the user can retry.
    if (m_placed && m_singlePlacement) {
        endPainting();
        return;
    }
    setState(Armed);
    m_valid = false;
}

// Cancelled still counts as active, so activeChanged is not emitted and the mode goes on.
void TimelineElementPainter::cancelDrag()
{
    setState(Cancelled);
    m_valid = false;
}

void TimelineElementPainter::resumeAfterCancel()
{
    setState(Armed);
    m_valid = false;
}

void TimelineElementPainter::selectPresetTemplateIfIdle(PresetTemplates::PresetTemplateId id)
{
    // During a drag the template stays as it is, so the element being drawn cannot change its kind
    // halfway.
    if (m_state == Armed || m_state == Cancelled)
        m_parameters.setPresetTemplateId(id);
}

void TimelineElementPainter::restorePresetTemplate()
{
    m_parameters.selectByUuid(m_parameters.rememberedUuid());
}

// Changes only the remembered QUuid; the selected template and its values stay until
// restorePresetTemplate selects by it.
void TimelineElementPainter::forgetPresetTemplate()
{
    m_parameters.setRememberedUuid(m_library.defaultTemplateUuid());
}

// Compares each clip's resource with the remembered QUuid, which is why the clips must still be in
// the archive. Ids without an object are passed over, and the first match settles it.
void TimelineElementPainter::releaseMediaClips(const Pellin::Bitvector& clips)
{
    for (auto id = clips.find_first(); id != Pellin::Bitvector::npos; id = clips.find_next(id)) {
        const auto clip = Archive::findObject<MediaClip>(Archive::ObjectId(id));
        if (clip && clip->getResource() == m_parameters.rememberedUuid()) {
            fallBackToDefault();
            return;
        }
    }
}

void TimelineElementPainter::onScenesRemoved(const Pellin::Bitvector& scenes)
{
    // The scene id is read from the QUuid itself, so the scene need not exist any more. An id
    // beyond the set's size counts as not removed.
    const std::uint32_t scene = Scene::idFromPresetUuid(m_parameters.rememberedUuid());
    if (scene != Scene::NoScene && scene < scenes.size() && scenes.test(scene))
        fallBackToDefault();
}

void TimelineElementPainter::fallBackToDefault()
{
    m_parameters.selectByUuid(m_library.defaultTemplateUuid());
}

// Other kinds of element, a negative scene id and an id that finds no static scene all go on to
// the preference; a preference that is not an integer gives 2000.
std::int32_t TimelineElementPainter::defaultFadeTime() const
{
    if (const auto* scene = m_parameters.values().parametersAs<SceneParameters>()) {
        if (scene->sceneId >= 0) {
            // A look's fade time of 150 becomes 1500 here.
            if (const auto look = Archive::findObject<StaticScene>(Archive::ObjectId(scene->sceneId)))
                return look->getLook().getFadeTime() * 10;
        }
    }
    bool ok = false;
    const int fade = m_preferences.value(VeskoPreferences::DefaultFadeTime).toInt(&ok);
    return ok ? fade : FallbackFadeTime;
}

void TimelineElementPainter::refreshIcons()
{
    m_action->setIcon(Icons::loadIcon(QStringLiteral("add"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
    const std::vector<Icons::Variant> forms{{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_parameters.resetAction()->setIcon(Icons::loadIcon(QStringLiteral("reset"), forms));
    m_parameters.randomiseAction()->setIcon(Icons::loadIcon(QStringLiteral("randomise"), forms));
}

void TimelineElementPainter::retranslate()
{
    setActionText(m_action, tr("Add preset"), tr("Select and modify new preset to place on the timeline"));
    setActionText(m_parameters.resetAction(), tr("Reset"), tr("Reset this preset to default settings"));
    setActionText(m_parameters.randomiseAction(), tr("Randomise"), tr("Generate random settings for this preset"));
}

// Installed on the application, so it sees events of other objects too. Releasing Control asks for
// single placement, which ends the mode if something was placed; pressing it allows several, and
// the repeats of a held key are ignored.
bool TimelineElementPainter::eventFilter(QObject* watched, QEvent* event)
{
    // Only key events of windows count, and they always go on.
    const auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
        setSinglePlacement(true);
    else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control
             && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        m_singlePlacement = false;
    return false;
}

void TimelineElementPainter::onEntered()
{
    // Control may have gone down before the filter was installed, so its state is read here
    // instead of waiting for a key press.
    setSinglePlacement(!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier));
    qApp->installEventFilter(this);
    if (VeskoTimelineElEditor* editor = m_sceneEditor.timelineElEditor())
        editor->clearSelection();
    setState(Armed);
}

void TimelineElementPainter::onExited()
{
    endPainting();
}

// Runs from finishDrag while the mode is still on, and from onExited once it has been left. In the
// first case the deactivation posted below leads to onExited and a second pass, which finds the
// painter inactive and the action unchecked, and so posts nothing.
void TimelineElementPainter::endPainting()
{
    // Read before setState, which would make it false every time.
    const bool wasPainting = m_state != Inactive;
    qApp->removeEventFilter(this);
    setState(Inactive);
    m_placed = false;
    m_valid = false;
    // Lets the simulation's or the playhead's time show again.
    m_cursor.clearTime(TimeCursor::Pointer);
    m_parameters.forgetSavedValues();
    // Posts a deactivation when it was on; after the machine has left the
    // mode it discards it. A mode entered without the action still ends.
    if (m_action->isChecked())
        m_action->setChecked(false);
    else if (wasPainting && m_machine.timelineElementPainterState()->active())
        m_machine.postEvent(new DeactivateTimelineElementPainterEvent);
}

// Signals only a change between Inactive and the other states, so going from Armed to Dragging is
// silent. The new state is stored first, so listeners already read it.
void TimelineElementPainter::setState(State state)
{
    const bool wasActive = m_state != Inactive;
    m_state = state;
    if (wasActive != (state != Inactive))
        emit activeChanged(state != Inactive);
}
