/*
 * Stores the palette as one standard item per colour, made in the constructor. A row has no icon
 * until updateIcons runs, which reads the size and style in force at that moment. Names are not
 * kept in the items: data() looks them up by row at each call.
 */
#include "models/vesko_item_colour_model.h"

#include "style/icons.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QColor>

#include <array>

namespace {

// Paired by position with ColourNames, so a colour moved here must move there too. A list shorter
// than ColourCount would still compile, its remaining entries zero and so black.
constexpr std::array<QRgb, VeskoItemColourModel::ColourCount> ItemColours = {
    0xEE1C25, 0xF58225, 0xFEF102, 0x70BE44, 0x03A45E, 0x00ACAC, 0x0465B2, 0x21409A, 0x592F93, 0xA3218E,
};

// The colours' names, row by row, as their hue and lightness are called;
// the same in both themes (the colours do not follow the theme).
constexpr std::array<const char*, VeskoItemColourModel::ColourCount> ColourNames = {
    QT_TRANSLATE_NOOP("VeskoItemColourModel", "Red"),    QT_TRANSLATE_NOOP("VeskoItemColourModel", "Orange"),
    QT_TRANSLATE_NOOP("VeskoItemColourModel", "Yellow"), QT_TRANSLATE_NOOP("VeskoItemColourModel", "Light green"),
    QT_TRANSLATE_NOOP("VeskoItemColourModel", "Green"),  QT_TRANSLATE_NOOP("VeskoItemColourModel", "Teal"),
    QT_TRANSLATE_NOOP("VeskoItemColourModel", "Blue"),   QT_TRANSLATE_NOOP("VeskoItemColourModel", "Dark blue"),
    QT_TRANSLATE_NOOP("VeskoItemColourModel", "Purple"), QT_TRANSLATE_NOOP("VeskoItemColourModel", "Magenta"),
};

} // namespace

VeskoItemColourModel::VeskoItemColourModel(QObject* parent)
    : QStandardItemModel(parent)
{
    for (QRgb rgb : ItemColours) {
        auto* item = new QStandardItem;
        // The values carry no alpha byte; QColor::fromRgb ignores alpha and makes the colour
        // opaque.
        item->setData(QColor::fromRgb(rgb), ColourRole);
        appendRow(item);
    }
}

VeskoItemColourModel::~VeskoItemColourModel() = default;

QVariant VeskoItemColourModel::data(const QModelIndex& index, int role) const
{
    // The row bound keeps the array read in range; a row appended past the ten goes to the base
    // class.
    if ((role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) && index.isValid() && !index.parent().isValid()
        && index.column() == 0 && index.row() >= 0 && index.row() < ColourCount)
        return tr(ColourNames[std::size_t(index.row())]);
    return QStandardItemModel::data(index, role);
}

void VeskoItemColourModel::updateIcons()
{
    const QStyle* style = QApplication::style();
    const int size = style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    // Null under any other style; the swatch function is then handed the null pointer.
    const auto* veskoStyle = qobject_cast<const VeskoStyle*>(style);
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* colourItem = item(row, 0);
        const QColor colour = colourItem->data(ColourRole).value<QColor>();
        colourItem->setData(Icons::colourSwatchIcon(veskoStyle, colour, size), Qt::DecorationRole);
    }
}
