/*
 * Gives a mode its finish action, owned by the state and registered under a fixed object name.
 * Nothing is connected here, and the icon stays empty until refreshIcons() runs.
 */
#include "appengine/services/finishable_state.h"

#include "style/icons.h"

#include <QAction>

FinishableState::FinishableState(VeskoStateStack& stack, const QString& name, QState* parent)
    : VeskoState(stack, name, parent)
    , m_finishAction(new QAction(this))
{
    m_finishAction->setObjectName(QStringLiteral("finishAction"));
    addAction(m_finishAction);
}

FinishableState::~FinishableState() = default;

void FinishableState::refreshIcons()
{
    m_finishAction->setIcon(Icons::loadIcon(QStringLiteral("finish"), {{QIcon::Normal, QIcon::Off}}));
}
