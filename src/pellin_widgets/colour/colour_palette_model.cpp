/*
 * Keeps a flat list of unowned palette pointers as a one-column item model whose indexes carry the
 * palette itself, so that views learn of additions and removals through the row signals.
 */
#include "pellin_widgets/colour/colour_palette_model.h"

ColourPaletteModel* ColourPaletteModel::instance()
{
    static ColourPaletteModel* model = new ColourPaletteModel;
    return model;
}

void ColourPaletteModel::registerPalette(ColourPalette* palette) { instance()->addPalette(palette); }

void ColourPaletteModel::unregisterPalette(ColourPalette* palette) { instance()->removePalette(palette); }

ColourPalette* ColourPaletteModel::paletteAt(const QModelIndex& index)
{
    if (!index.isValid())
        return nullptr;
    return static_cast<ColourPalette*>(index.internalPointer());
}

void ColourPaletteModel::addPalette(ColourPalette* palette)
{
    // A palette has at most one row, so adding it twice or adding null emits no signal.
    if (!palette || m_palettes.contains(palette))
        return;
    const int row = int(m_palettes.size());
    beginInsertRows({}, row, row);
    m_palettes.append(palette);
    endInsertRows();
}

void ColourPaletteModel::removePalette(ColourPalette* palette)
{
    const int row = int(m_palettes.indexOf(palette));
    if (row < 0)
        return;
    // Slots on rowsAboutToBeRemoved run inside this call, while the row still yields its palette.
    beginRemoveRows({}, row, row);
    m_palettes.removeAt(row);
    endRemoveRows();
}

QModelIndex ColourPaletteModel::index(int row, int column, const QModelIndex&) const
{
    if (row < 0 || row >= m_palettes.size() || column != 0)
        return {};
    // The palette pointer travels in the index, where paletteAt finds it again.
    return createIndex(row, column, m_palettes[row]);
}

QModelIndex ColourPaletteModel::parent(const QModelIndex&) const { return {}; }

int ColourPaletteModel::rowCount(const QModelIndex&) const { return int(m_palettes.size()); }

int ColourPaletteModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ColourPaletteModel::data(const QModelIndex&, int) const { return {}; }
