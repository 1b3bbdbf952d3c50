#pragma once

// The project's spaces (object array 45) for the browser, one row each,
// named as the user sees them, with a colour swatch per space made once and
// kept until the space's colour changes or the project closes.

#include "pellin_widgets/models/archive_object_model.h"

#include <QIcon>

#include <cstdint>
#include <map>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Space;
class ItemUnderMouse;
class SpaceMetaData;
class UndoFramework;

class SpaceModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    static constexpr int DepthRole = 258;
    static constexpr int AncestorColoursRole = 259;
    static constexpr int ColourRole = 260;
    static constexpr int SpaceOrderRole = 261;
    static constexpr int UserNumberRole = 262;
    static constexpr int HoveredRole = 263;

    SpaceModel(const SpaceMetaData& spaces, const ItemUnderMouse& hovered, UndoFramework& undo,
               QObject* parent = nullptr);
    ~SpaceModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renaming in place pushes one "Set space name" undo step; the row
    // follows when the commit comes back. False when nothing was pushed.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The open project's spaces (at activation).
    void reload();
    // No rows and no cached swatches (a project closing).
    void clear();
    // The space's swatch, made on first use.
    QIcon iconOfSpace(std::uint32_t spaceId) const;
    std::size_t cachedIconCount() const { return m_icons.size(); }

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Follow the open project's edits: every modified space's row is
    // renamed and announced; a changed colour drops its swatch.
    void onSpaceArrayChanged(const Archive::ArrayChange<Space>& changes);
    // The space colours changed: role 260 of every row.
    void emitSpaceColoursChanged();

private:
    const SpaceMetaData& m_spaces;
    const ItemUnderMouse& m_hovered;
    UndoFramework& m_undo;
    mutable std::map<std::uint32_t, QIcon> m_icons;
};
