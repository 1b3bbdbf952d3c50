#pragma once

// The project's stations (button and touch stations alike, the devices of
// the browser's Devices tile), in ascending id: each station's name (its type
// and number when it has none), the display data of its space, its number,
// and whether the plan's pointer is over it. A name typed into the list
// becomes one undoable rename ("Set device name").

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class ItemUnderMouse;
class SpaceMetaData;
class Station;
class UndoFramework;

namespace VeskoItemModels {

class Stations : public ArchiveObjectModel
{
    Q_OBJECT

public:
    enum Role {
        SpaceDepthRole = 258,
        SpaceAncestorColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        UserNumberRole = 262,
        HoveredRole = 263,
    };

    Stations(SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse, UndoFramework& undo, QObject* parent = nullptr);
    ~Stations() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A new name for the edit role: one "Set device name" command, pushed
    // only when the name differs; true when it was pushed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);
    void emitSpaceColoursChanged();
    void emitOrderChanged();

private:
    SpaceMetaData& m_spaces;
    ItemUnderMouse& m_itemUnderMouse;
    UndoFramework& m_undo;
};

} // namespace VeskoItemModels
