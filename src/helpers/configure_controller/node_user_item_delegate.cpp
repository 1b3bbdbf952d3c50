#include "helpers/configure_controller/node_user_item_delegate.h"

#include "controller_messages/login_messages.h"
#include "node_network/node_user_database_model.h"

NodeUserItemDelegate::NodeUserItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
}

void NodeUserItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.subtitle = securityGroupsText(index.data(NodeUserDatabaseModel::GroupsRole).value<SecurityGroups>());
    card.flags |= CardStyle::HasSubtitle;
}
