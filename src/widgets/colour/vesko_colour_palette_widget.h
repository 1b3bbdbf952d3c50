#pragma once

// A palette's colours as rows of square tiles, three to a row at the size it
// asks for; tile i shows entry i. A click on a tile tells its colour; its
// context menu offers "Delete". Tiles are made and destroyed only when the
// palette changes or another palette is shown.

#include "model/core/rgb_data.h"
#include "pellin_widgets/colour/colour_palette.h"

#include <QPointer>
#include <QWidget>

class ColourSwatchButton;
class FlowLayout;

class VeskoColourPaletteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VeskoColourPaletteWidget(QWidget* parent = nullptr);
    ~VeskoColourPaletteWidget() override;

    ColourPalette* palette() const { return m_palette; }
    // Not owned; may be null.
    void setPalette(ColourPalette* palette);
    // The palette's colours, 0 without one.
    int count() const;
    // The tile of the first entry equal in all six bytes; null when none.
    ColourSwatchButton* buttonForColour(const RGBData& colour) const;
    // The tile of entry i; null past the last.
    ColourSwatchButton* buttonAt(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colourClicked(RGBData colour);
    void deleteColourRequested(RGBData colour);

private:
    void rebuild();
    ColourSwatchButton* makeTile();
    void showTileMenu(ColourSwatchButton* tile, const QPoint& position);

    FlowLayout* m_layout;
    QPointer<ColourPalette> m_palette;
};
