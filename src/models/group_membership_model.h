#pragma once

// The groups that hold the selected fixtures, read from the group membership
// cache; reloads only when the selection of fixtures changes.

#include <map>

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class FixtureInstance;
class Group;
class IdChangeSet;
class VeskoSelectionManager;

class GroupMembershipModel : public QAbstractListModel
{
    Q_OBJECT

public:
    GroupMembershipModel(std::map<int, int>& cache, VeskoSelectionManager& selection, QObject* parent = nullptr);
    ~GroupMembershipModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Follow the open project's edits.
    void onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>& changes);
    void onGroupArrayChanged(const Archive::ArrayChange<Group>& changes);

private:
    std::map<int, int>& m_cache;
    VeskoSelectionManager& m_selection;
};
