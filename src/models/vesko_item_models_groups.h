#pragma once

// The project's groups (object array 5): one row each, named as the user
// sees them, renamed in place as one undo step. A space group also answers
// from its space: depth below it, the colours around it and its place in
// the space tree, so the space browser can put it right after its space.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Group;
class ItemUnderMouse;
class SpaceMetaData;
class UndoFramework;

namespace VeskoItemModels {

class Groups : public ArchiveObjectModel
{
    Q_OBJECT

public:
    static constexpr int ColourRole = 258;
    static constexpr int UserNumberRole = 259;
    static constexpr int DepthRole = 260;
    static constexpr int AncestorColoursRole = 261;
    static constexpr int SpaceOrderRole = 262;
    static constexpr int HoveredRole = 263;

    Groups(const SpaceMetaData& spaces, const ItemUnderMouse& hovered, UndoFramework& undo, QObject* parent = nullptr);
    ~Groups() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // "Set Group Name"; false when nothing was pushed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onGroupArrayChanged(const Archive::ArrayChange<Group>& changes);
    // The space tree's order changed: role 262 of every row.
    void emitOrderChanged();

private:
    const SpaceMetaData& m_spaces;
    const ItemUnderMouse& m_hovered;
    UndoFramework& m_undo;
};

} // namespace VeskoItemModels
