#pragma once

// The space groups of the selected fixtures' space as a check list (the
// Grouping section of the fixture properties): while fixtures are selected
// and all lie in one space, one row per space group of that space, then the
// space groups of no space, each checked, partly checked or unchecked as
// all, some or none of the selected fixtures are members. Ticking a row
// adds the selected fixtures to the group, clearing it takes them out, each
// one undo step; the rows follow after the commit.

#include <QAbstractListModel>

#include <cstdint>
#include <utility>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class CommandServices;
class FixtureInstance;
class Group;
class IdChangeSet;
class SpaceGroupCache;
class UndoFramework;
class VeskoSelectionManager;

class GroupMembershipModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int ColourRole = 256;

    GroupMembershipModel(SpaceGroupCache& cache, VeskoSelectionManager& selection, UndoFramework& undo,
                         QObject* parent = nullptr);
    ~GroupMembershipModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The check state only: pushes the insert or removal; false when nothing was pushed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Change notes of one commit, before the space-group cache takes the
    // same changes; applied by applyPendingChanges after the commit.
    void noteFixtureInstanceChanges(const Archive::ArrayChange<FixtureInstance>& changes);
    void noteGroupChanges(const Archive::ArrayChange<Group>& changes);
    void applyPendingChanges();

    std::int32_t commonSpace() const { return m_commonSpace; }

private:
    enum Pending : unsigned {
        RecomputeSpace = 1,
        RebuildRows = 2,
        NamesChanged = 4,
        MembersChanged = 8,
    };

    std::int32_t findCommonSpace() const;
    void rebuildRows();
    void refreshCheckStates();

    SpaceGroupCache& m_cache;
    VeskoSelectionManager& m_selection;
    UndoFramework& m_undo;
    std::int32_t m_commonSpace = -1;
    // Group id and check state.
    std::vector<std::pair<std::uint32_t, int>> m_rows;
    unsigned m_pending = 0;
};
