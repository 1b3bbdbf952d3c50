/*
 * Gives a mode its single cancel action, owned by the mode through its parent and without an icon
 * until refreshIcons() is first called.
 */
#include "appengine/services/cancellable_state.h"

#include "style/icons.h"

#include <QAction>

CancellableState::CancellableState(VeskoStateStack& stack, const QString& name, QState* parent)
    : VeskoState(stack, name, parent)
    , m_cancelAction(new QAction(this))
{
    addAction(m_cancelAction);
}

CancellableState::~CancellableState() = default;

void CancellableState::refreshIcons()
{
    m_cancelAction->setIcon(Icons::loadIcon(QStringLiteral("cancel"), {{QIcon::Normal, QIcon::Off}}));
}
