/*
 * Labels the commit and cancel buttons of the effect order mode. The constructor calls
 * retranslate() so the texts exist from the start; the services argument is not used.
 */
#include "appengine/services/modes/fixture_order_state.h"

#include "style/action_text.h"

#include <QAction>

FixtureOrderState::FixtureOrderState(const ModeStateServices&, VeskoStateStack& stack, const QString& name, QState* parent)
    : ToolCommittableState(stack, name, parent)
{
    retranslate();
}

FixtureOrderState::~FixtureOrderState() = default;

void FixtureOrderState::retranslate()
{
    setActionText(commitAction(), tr("Commit"), tr("Save the effect order changes"));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard the effect order changes"));
}
