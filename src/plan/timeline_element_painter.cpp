#include "plan/timeline_element_painter.h"

#include "appengine/services/activate_timeline_element_painter_event.h"
#include "appengine/services/deactivate_timeline_element_painter_event.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "model/core/media_clip.h"
#include "model/programming/scene.h"
#include "plan/time_cursor.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

TimelineElementPainter::TimelineElementPainter(VeskoStateMachine& machine, TimeCursor& cursor, QObject* parent)
    : QObject(parent)
    , m_machine(machine)
    , m_cursor(cursor)
    , m_action(new QAction(this))
{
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
    if (qApp)
        qApp->removeEventFilter(this);
}

void TimelineElementPainter::setSinglePlacement(bool single)
{
    if (single && m_placed) {
        m_machine.postEvent(new DeactivateTimelineElementPainterEvent);
        return;
    }
    m_singlePlacement = single;
}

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

void TimelineElementPainter::refreshIcons()
{
    m_action->setIcon(Icons::loadIcon(QStringLiteral("add"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}

void TimelineElementPainter::retranslate()
{
    setActionText(m_action, tr("Add preset"), tr("Select and modify new preset to place on the timeline"));
}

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
    setSinglePlacement(!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier));
    qApp->installEventFilter(this);
    setState(Armed);
}

void TimelineElementPainter::onExited()
{
    qApp->removeEventFilter(this);
    setState(Inactive);
    m_placed = false;
    m_valid = false;
    m_cursor.clearTime(TimeCursor::Pointer);
    // Posts a deactivation when it was on; the machine has left the mode and
    // discards it.
    m_action->setChecked(false);
}

void TimelineElementPainter::setState(State state)
{
    const bool wasActive = m_state != Inactive;
    m_state = state;
    if (wasActive != (state != Inactive))
        emit activeChanged(state != Inactive);
}

void TimelineElementPainter::setDefaultPreset(const QUuid& preset)
{
    if (m_preset.isNull() || m_preset == m_defaultPreset)
        m_preset = preset;
    m_defaultPreset = preset;
}

void TimelineElementPainter::releaseMediaClips(const Pellin::Bitvector& clips)
{
    if (m_preset.isNull())
        return;
    for (std::size_t id = clips.find_first(); id != Pellin::Bitvector::npos; id = clips.find_next(id)) {
        const auto clip = Archive::findObject<MediaClip>(static_cast<std::uint32_t>(id));
        if (clip && clip->getResource() == m_preset) {
            m_preset = m_defaultPreset;
            return;
        }
    }
}

void TimelineElementPainter::forgetScenes(const Pellin::Bitvector& scenes)
{
    const std::uint32_t scene = Scene::idFromPresetUuid(m_preset);
    if (scene != Scene::NoScene && scene < scenes.size() && scenes.test(scene))
        m_preset = m_defaultPreset;
}
