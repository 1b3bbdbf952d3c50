/*
 * Labels the commit and cancel buttons of the fixture-array mode. The constructor sets the texts
 * once, and retranslate() can run again whenever they need renewing; the services argument is not
 * used.
 */
#include "appengine/services/modes/fixture_array_painter_state.h"

#include "style/action_text.h"

#include <QAction>

FixtureArrayPainterState::FixtureArrayPainterState(const ModeStateServices&, VeskoStateStack& stack, const QString& name, QState* parent)
    : ToolCommittableState(stack, name, parent)
{
    retranslate();
}

FixtureArrayPainterState::~FixtureArrayPainterState() = default;

void FixtureArrayPainterState::retranslate()
{
    setActionText(commitAction(), tr("Commit"), tr("Commit the array"));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard the array"));
}
