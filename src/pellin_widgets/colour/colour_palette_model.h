#pragma once

// The process-wide list of colour palettes, one row each (not owned), for the
// palette page of the colour picker.

#include <QAbstractItemModel>
#include <QList>

class ColourPalette;

class ColourPaletteModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Created on the first call, never destroyed.
    static ColourPaletteModel* instance();
    static void registerPalette(ColourPalette* palette);
    static void unregisterPalette(ColourPalette* palette);
    // Null for an invalid index.
    static ColourPalette* paletteAt(const QModelIndex& index);

    void addPalette(ColourPalette* palette);
    void removePalette(ColourPalette* palette);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ColourPaletteModel() = default;

    QList<ColourPalette*> m_palettes;
};
