/*
 * Lists the users of the watcher's cached status, one row each with name and security groups. A
 * node change rebuilds all rows from that cache, so views read a copy that stays fixed between
 * resets.
 */
#include "node_network/node_user_database_model.h"

#include "controller_messages/login_messages.h"
#include "node_network/node_watcher.h"

NodeUserDatabaseModel::NodeUserDatabaseModel(NodeWatcher& watcher, QObject* parent)
    : QAbstractListModel(parent), m_watcher(watcher)
{
    // Filled here first, since the signal brings only later changes.
    refresh();
    connect(&watcher, &NodeWatcher::nodeChanged, this, &NodeUserDatabaseModel::refresh);
}

NodeUserDatabaseModel::~NodeUserDatabaseModel() = default;

void NodeUserDatabaseModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    const auto& users = m_watcher.cachedStatus().users;
    m_rows.reserve(users.size());
    for (const auto& [name, groups] : users)
        m_rows.emplace_back(name, groups);
    endResetModel();
}

int NodeUserDatabaseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant NodeUserDatabaseModel::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row, so checking the upper bound is enough for the cast and
    // lookup below.
    if (!index.isValid() || index.parent().isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const auto& [name, groups] = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return name;
    if (role == GroupsRole)
        return QVariant::fromValue(SecurityGroups::fromInt(static_cast<int>(groups)));
    return {};
}
