/*
 * Keeps a flow layout of tiles in step with a palette, one tile for each entry and in the same
 * order. setPalette and the palette's changed signal both lead to rebuild, which trims or adds
 * tiles at the end and then writes the entries' colours into them. A tile carries its full RGBData
 * as payload, and clicks and the context menu read the colour from there, not from the palette.
 */
#include "widgets/colour/vesko_colour_palette_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/layout/flow_layout.h"
#include "programming/presets/preset_template_values.h"
#include "style/colour_swatch_button.h"

#include <QMenu>

namespace {

constexpr int PaletteColumns = 3;
constexpr int PaletteTileSide = 48;

// A tile without a colour payload gives a default RGBData.
RGBData payloadColour(const QVariant& data)
{
    return data.canConvert<RGBData>() ? data.value<RGBData>() : RGBData();
}

} // namespace

VeskoColourPaletteWidget::VeskoColourPaletteWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new FlowLayout(this, 0, 0, 0))
{
    setObjectName(QStringLiteral("colourPaletteWidget"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
}

VeskoColourPaletteWidget::~VeskoColourPaletteWidget() = default;

void VeskoColourPaletteWidget::setPalette(ColourPalette* palette)
{
    if (palette == m_palette)
        return;
    // Without this the old palette's changes would go on rebuilding tiles that now show another
    // one.
    if (m_palette)
        m_palette->disconnect(this);
    m_palette = palette;
    rebuild();
    if (m_palette)
        connect(m_palette, &ColourPalette::changed, this, &VeskoColourPaletteWidget::rebuild);
}

int VeskoColourPaletteWidget::count() const
{
    return m_palette ? m_palette->count() : 0;
}

ColourSwatchButton* VeskoColourPaletteWidget::buttonAt(int index) const
{
    // Only negative indexes need the guard, as itemAt gives null past the last item.
    QLayoutItem* item = index >= 0 ? m_layout->itemAt(index) : nullptr;
    return item ? qobject_cast<ColourSwatchButton*>(item->widget()) : nullptr;
}

ColourSwatchButton* VeskoColourPaletteWidget::buttonForColour(const RGBData& colour) const
{
    if (!m_palette)
        return nullptr;
    const int index = int(m_palette->colours().indexOf(colour));
    return index >= 0 ? buttonAt(index) : nullptr;
}

QSize VeskoColourPaletteWidget::sizeHint() const
{
    const int side = int(Pellin::dpiScaled(PaletteTileSide));
    // Rounds up to whole rows: 7 colours give (7 + 2) / 3 = 3 rows, so 144 by 144 at a scale of 1.
    // An empty palette keeps the width and has height 0.
    return QSize(PaletteColumns * side, (count() + PaletteColumns - 1) / PaletteColumns * side);
}

QSize VeskoColourPaletteWidget::minimumSizeHint() const
{
    return sizeHint();
}

void VeskoColourPaletteWidget::rebuild()
{
    const int total = count();
    int tiles = m_layout->count();
    // Surplus tiles go from the end, so the remaining ones keep their index.
    for (; tiles > total; --tiles) {
        QLayoutItem* item = m_layout->takeAt(tiles - 1);
        if (QWidget* tile = item ? item->widget() : nullptr) {
            tile->hide();
            tile->setParent(nullptr);
            // Deleted later because a signal of this very tile may still be running when the
            // palette change it caused arrives here.
            tile->deleteLater();
        }
        delete item;
    }
    for (; tiles < total; ++tiles)
        m_layout->addWidget(makeTile());
    // The size hint depends on the number of entries, so the parent layout has to ask again.
    updateGeometry();
    for (int j = 0; j < total; ++j) {
        ColourSwatchButton* tile = buttonAt(j);
        if (!tile)
            continue;
        const RGBData colour = m_palette->colourAt(j);
        // Multiplying by 257 spreads a byte over the full 16 bits: 255 gives 65535 and 128 gives
        // 32896.
        constexpr std::uint8_t rgba = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
        // A colour missing one of its four components has no colour to show:
        // the tile keeps the card's own base.
        tile->setColour((colour.mask & rgba) == rgba
                            ? QColor::fromRgba64(ushort(colour.red * 257), ushort(colour.green * 257),
                                                 ushort(colour.blue * 257), ushort(colour.alpha * 257))
                            : QColor());
        // Keeps what the QColor can't, the mask and the temperature, so that a click or a delete
        // names exactly this entry.
        tile->data = QVariant::fromValue(colour);
    }
}

ColourSwatchButton* VeskoColourPaletteWidget::makeTile()
{
    auto* tile = new ColourSwatchButton;
    tile->setObjectName(QStringLiteral("paletteTile"));
    // Reached by Tab too, and its menu by the menu key there.
    tile->setFocusPolicy(Qt::StrongFocus);
    tile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tile, &ColourSwatchButton::clicked, this,
            [this](const QVariant& data) { emit colourClicked(payloadColour(data)); });
    connect(tile, &QWidget::customContextMenuRequested, this,
            [this, tile](const QPoint& position) { showTileMenu(tile, position); });
    return tile;
}

void VeskoColourPaletteWidget::showTileMenu(ColourSwatchButton* tile, const QPoint& position)
{
    const RGBData colour = payloadColour(tile->data);
    // Shown without waiting for it: the menu deletes itself when it closes,
    // and its one action tells the colour it was opened for even when the
    // tile has gone meanwhile.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("paletteTileMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(tr("Delete"));
    connect(remove, &QAction::triggered, this, [this, colour] { emit deleteColourRequested(colour); });
    menu->popup(tile->mapToGlobal(position));
}
