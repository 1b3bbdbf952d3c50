#pragma once

// The timeline editor of the running program's main window: a timeline
// scene opened in the scene editor, the context area given room as by a
// drag of its splitter, and mouse events sent straight to one of its
// widgets, so that no pointer history of the platform takes part.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_state_machine.h"
#include "editors/scene_editor.h"
#include "widgets/scene/scene_editor_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QStackedWidget>

#include <cstdint>

namespace AppTest {

// The state machine's posted events and the event queue taken up.
inline void settleEditor(VeskoAppEngine& engine)
{
    flushStateMachineEvents(&engine.services().stateMachine());
    QApplication::processEvents();
}

// The editor of the main window with the scene open; null when the scene
// editor shows no timeline page for it.
inline TimelineContextWidget* openTimelineEditor(VeskoAppEngine& engine, std::uint32_t sceneId)
{
    if (!engine.sceneEditor()->activate(sceneId))
        return nullptr;
    settleEditor(engine);
    SceneEditorContextWidget* context = engine.gui().sceneEditorContext();
    if (!context || context->pages()->currentIndex() != SceneEditorContextWidget::TimelinePage)
        return nullptr;
    for (QWidget* up = context->parentWidget(); up; up = up->parentWidget())
        if (auto* splitter = qobject_cast<QSplitter*>(up); splitter && splitter->orientation() == Qt::Vertical) {
            const int total = splitter->height();
            splitter->setSizes({total / 2, total - total / 2});
            break;
        }
    settleEditor(engine);
    // The editor has no meta-object of its own: found by name, checked by type.
    return dynamic_cast<TimelineContextWidget*>(
        context->timelinePage()->findChild<QWidget*>(QStringLiteral("timelineEditor")));
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
                      Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace AppTest
