/*
 * Gives the timeline element painter its title, tip and finish button text, and posts the
 * deactivation event when that button is triggered.
 */
#include "appengine/services/modes/timeline_element_painter_state.h"

#include "appengine/services/deactivate_timeline_element_painter_event.h"
#include "style/action_text.h"

#include <QAction>

TimelineElementPainterState::TimelineElementPainterState(VeskoStateStack& stack, const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
{
    connect(finishAction(), &QAction::triggered, this, [this] { post(DeactivateTimelineElementPainterEvent::type()); });
    retranslate();
}

TimelineElementPainterState::~TimelineElementPainterState() = default;

// Each call looks the strings up again with tr(), so calling it after a language change replaces
// the old wording.
void TimelineElementPainterState::retranslate()
{
    m_text.setTitleText(tr("Painting timeline elements..."));
    m_text.setTipText(tr("Click and drag to create a timeline elements. Press Escape to finish."));
    setActionText(finishAction(), tr("Finish"), QString());
}
