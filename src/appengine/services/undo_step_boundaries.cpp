/*
 * Turns input events and selection changes into endStep calls on the undo framework. It only
 * observes: the filter passes what it sees on to the base class, whose result lets the event
 * continue to its target.
 */
#include "appengine/services/undo_step_boundaries.h"

#include "appengine/services/undo_framework.h"
#include "pellin_widgets/selection/selection_manager.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

// The keys whose presses step a value or move an object by a step.
bool isStepKey(int key)
{
    // Other keys end nothing here, so edits made by typing can still merge.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

} // namespace

UndoStepBoundaries::UndoStepBoundaries(UndoFramework& undo, SelectionManager& selection, QObject* parent)
    : QObject(parent)
    , m_undo(undo)
{
    connect(&selection, &SelectionManager::selectionChanged, this, [this] { m_undo.endStep(); });
}

bool UndoStepBoundaries::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::FocusIn: m_undo.endStep(); break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Holding Right ends the step at the first press only; the auto-repeats that follow leave
        // it open, so their moves can merge into one undo step.
        if (!key->isAutoRepeat() && isStepKey(key->key()))
            m_undo.endStep();
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
