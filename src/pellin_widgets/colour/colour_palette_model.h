#pragma once

// A list of colour palettes, one row each (not owned), for the palette page of
// the colour picker. The application shows its process-wide list; a picker
// shows the list it is handed.

#include <QAbstractItemModel>
#include <QList>

class ColourPalette;

class ColourPaletteModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // An empty list of its own.
    ColourPaletteModel() = default;

    // The process-wide list: created on the first call, never destroyed.
    static ColourPaletteModel* instance();
    // Add to and remove from the process-wide list.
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
    QList<ColourPalette*> m_palettes;
};
