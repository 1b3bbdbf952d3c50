/*
 * Supplies the space painter's texts and the filter that the shared painter code installs on
 * entry. The finish button's event is connected by the base class, so only its wording is set
 * here.
 */
#include "appengine/services/modes/space_painter_state.h"

#include "appengine/services/modes/single_array_selection_filter.h"
#include "style/action_text.h"

#include <QAction>

SpacePainterState::SpacePainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : PainterModeState(services, stack, name, parent)
{
    // The base constructor has run by now, so the finish action can be given its text.
    retranslate();
}

SpacePainterState::~SpacePainterState() = default;

void SpacePainterState::retranslate()
{
    m_text.setTitleText(tr("Painting spaces..."));
    m_text.setTipText(tr("Click to start a freeform space. Click and drag to create a rectangular space. Or move the cursor with the "
                         "arrow keys and press Return to start there. Press Escape to finish."));
    m_text.setKeyTipText(tr("Arrows move the cursor, Return sets the first point there, Escape finishes."));
    setActionText(finishAction(), tr("Finish"), tr("Exit painter mode"));
}

std::unique_ptr<SelectionFilter> SpacePainterState::makeSelectionFilter() const
{
    // Objects are matched by array id 45 alone, so spaces added while painting are accepted
    // without renewing the filter.
    return std::make_unique<SingleArraySelectionFilter>(45);
}
