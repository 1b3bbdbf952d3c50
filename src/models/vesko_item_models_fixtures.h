#pragma once

// The project's fixtures, one row each, for the browser's fixture tile: the
// number and name of each, the display data of the space it stands in, and
// whether the plan's pointer highlights it, and the words typing in the list
// finds it by (its name, type, kind and spaces). A name typed into the list
// becomes one undoable rename; the row follows when the commit comes back.

#include "pellin_widgets/models/archive_object_model.h"

#include <cstdint>
#include <unordered_map>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class ItemUnderMouse;
class SpaceMetaData;
class UndoFramework;

namespace VeskoItemModels {

class Fixtures : public ArchiveObjectModel
{
    Q_OBJECT

public:
    enum Role {
        SpaceDepthRole = 258,
        SpaceAncestorColoursRole = 259,
        SpaceColourRole = 260,
        SpaceOrderRole = 261,
        UserNumberRole = 262,
        HighlightRole = 263,
        // The words the list's typing finds the row by (FixtureFindText).
        FindTextRole = 264,
    };

    Fixtures(SpaceMetaData& spaces, ItemUnderMouse& itemUnderMouse, UndoFramework& undo, QObject* parent = nullptr);
    ~Fixtures() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A new name for the edit role: one "Set fixture name" command, pushed
    // only when the name differs; true when it was pushed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    // Instances moved between spaces: the space colour of the rows whose
    // fixture is in another space than when last told.
    void onFixtureInstancesChanged();
    void emitSpaceColoursChanged();
    void emitOrderChanged();

private:
    // The fixture's space as the space data takes it (-1: none).
    std::uint32_t spaceOfRow(const QModelIndex& index) const;

    SpaceMetaData& m_spaces;
    ItemUnderMouse& m_itemUnderMouse;
    UndoFramework& m_undo;
    // The space of each fixture as the rows last announced it.
    std::unordered_map<Archive::ObjectId, std::uint32_t> m_shownSpaces;
};

} // namespace VeskoItemModels
