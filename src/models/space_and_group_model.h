#pragma once

// The space browser's list: every space, then every space group (the group
// each space has of its own), in one table with one set of roles, so that
// sorted by place in the space tree, then kind, then number, each space's
// group comes right after the space.

#include <QConcatenateTablesProxyModel>

#include <cstdint>

class SpaceGroupFilterModel;
class SpaceModel;

namespace VeskoItemModels {
class Groups;
} // namespace VeskoItemModels

class SpaceAndGroupModel : public QConcatenateTablesProxyModel
{
    Q_OBJECT

public:
    static constexpr int ArrayIdRole = 256;
    static constexpr int ObjectIdRole = 257;
    static constexpr int SpaceOrderRole = 258;
    static constexpr int GroupFlagRole = 259;
    static constexpr int UserNumberRole = 260;
    static constexpr int DepthRole = 261;
    static constexpr int AncestorColoursRole = 262;
    static constexpr int ColourRole = 263;
    static constexpr int HoveredRole = 264;

    SpaceAndGroupModel(SpaceModel& spaces, VeskoItemModels::Groups& groups, QObject* parent = nullptr);
    ~SpaceAndGroupModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // 45 for a space row, 5 for a group row, -1 for an invalid index.
    int arrayIdOfIndex(const QModelIndex& index) const;
    // The row's source role for one of the uniform roles; others unchanged.
    int sourceRole(const QModelIndex& index, int role) const;
    // Invalid for other arrays, ids without a row and groups that are not space groups.
    QModelIndex indexOfObject(std::uint32_t arrayId, std::uint32_t objectId) const;

private:
    bool isSpaceRow(const QModelIndex& index) const;

    SpaceModel& m_spaces;
    VeskoItemModels::Groups& m_groups;
    SpaceGroupFilterModel* m_spaceGroups;
};
