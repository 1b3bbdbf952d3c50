/*
 * Gives a mode its commit and cancel actions, which the state owns, and turns a trigger of either
 * into a signal of its own. Derived modes set the texts; the icons stay empty until refreshIcons()
 * runs.
 */
#include "appengine/services/committable_state.h"

#include "style/icons.h"

#include <QAction>

CommittableState::CommittableState(VeskoStateStack& stack, const QString& name, QState* parent)
    : VeskoState(stack, name, parent)
    , m_commitAction(new QAction(this))
    , m_cancelAction(new QAction(this))
{
    m_commitAction->setObjectName(QStringLiteral("commitAction"));
    m_cancelAction->setObjectName(QStringLiteral("cancelAction"));
    addAction(m_commitAction);
    addAction(m_cancelAction);
    connect(m_commitAction, &QAction::triggered, this, &CommittableState::committed);
    connect(m_cancelAction, &QAction::triggered, this, &CommittableState::cancelled);
}

CommittableState::~CommittableState() = default;

void CommittableState::refreshIcons()
{
    // Commit asks for a Disabled variant besides the Normal one; cancel asks for Normal alone.
    m_commitAction->setIcon(
        Icons::loadIcon(QStringLiteral("commit"), {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}}));
    m_cancelAction->setIcon(Icons::loadIcon(QStringLiteral("cancel"), {{QIcon::Normal, QIcon::Off}}));
}
