#include "appengine/services/modes/fixture_array_painter_state.h"

#include "style/action_text.h"

#include <QAction>

FixtureArrayPainterState::FixtureArrayPainterState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent)
    : CommittableState(stack, name, parent)
    , m_services(services)
{
    retranslate();
}

FixtureArrayPainterState::~FixtureArrayPainterState() = default;

void FixtureArrayPainterState::retranslate()
{
    setActionText(commitAction(), tr("Commit"), tr("Commit the array"));
    setActionText(cancelAction(), tr("Cancel"), tr("Discard the array"));
}
