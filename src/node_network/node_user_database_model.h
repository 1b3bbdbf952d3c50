#pragma once

// The user database of a controller as its last STATUS reported it, for a
// list view: one row per user in name order, the name for display and the
// user's security groups under the user role + 1. Rebuilt whenever the
// watched node changes.

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class NodeWatcher;

class NodeUserDatabaseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int GroupsRole = Qt::UserRole + 1; // 257: QFlags<SecurityGroup>

    // The watcher outlives the model.
    NodeUserDatabaseModel(NodeWatcher& watcher, QObject* parent = nullptr);
    ~NodeUserDatabaseModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void refresh();

    NodeWatcher& m_watcher;
    std::vector<std::pair<QString, std::uint32_t>> m_rows;
};
