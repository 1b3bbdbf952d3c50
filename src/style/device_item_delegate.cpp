/*
 * Turns a row's model data into a tile card and a matching tool tip. The key read from the row
 * decides the picture, the product name and which kind of status applies. decorateCard() takes its
 * subtitle from deviceText(), which appends statusText(); helpEvent() shows the same text through
 * wholeText(), so card and tip agree. The pictures are loaded once in the constructor and
 * afterwards only looked up by hardware type.
 */
#include "style/device_item_delegate.h"

#include "model/core/hardware.h"
#include "model/core/remote_device.h"
#include "model/output/node_key.h"
#include "model/third_party_devices/third_party_device.h"
#include "pellin_core/calendar_names.h"
#include "style/vesko_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <array>
#include <optional>
#include <utility>
#include <variant>

namespace {

constexpr std::uint8_t TouchApp = 113;
// Breaks the line inside the subtitle; wholeText() swaps it for a plain newline.
constexpr QChar LineSeparator(0x2028);

// Keyed by hardware type. A type without an entry leaves the card's icon and icon size untouched.
const std::array<std::pair<std::uint8_t, const char*>, 6> imageFiles{{
    {7, "lmri:/images/kvq.png"},
    {111, "lmri:/images/kvj5.png"},
    {112, "lmri:/images/kvj8.png"},
    {113, "lmri:/images/kvjw.png"},
    {115, "lmri:/images/qvnm4.png"},
    {114, "lmri:/images/qvnw4.png"},
}};

NodeKey keyOf(const QModelIndex& index)
{
    return index.data(DeviceItemDelegate::NodeKeyRole).value<NodeKey>();
}

// The 8-bit hardware type of the key, or none for another maker's device.
std::optional<std::uint8_t> hardwareTypeOf(const NodeKey& key)
{
    if (const auto* type = std::get_if<std::uint8_t>(&key.getType()))
        return *type;
    return std::nullopt;
}

unsigned unsignedRole(const QModelIndex& index, int role)
{
    // A role the model does not fill reads as 0, so a row without a presence value counts as
    // having no device online.
    return index.data(role).toUInt();
}

} // namespace

DeviceItemDelegate::DeviceItemDelegate(QObject* parent) : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Tile;
    cardTemplate.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
    loadImages();
}

DeviceItemDelegate::~DeviceItemDelegate() = default;

void DeviceItemDelegate::loadImages()
{
    for (const auto& [type, file] : imageFiles) {
        if (m_images.count(type))
            continue;
        Image image;
        image.icon.addFile(QString::fromLatin1(file), QSize(), QIcon::Normal, QIcon::Off);
        const QList<QSize> sizes = image.icon.availableSizes(QIcon::Normal, QIcon::Off);
        // The invalid size means "none yet": the first size found is always taken, then a narrower
        // one replaces it. Widths 64, 32 and 48 end at 32. An icon that offers no sizes keeps (-1,
        // -1).
        image.size = QSize(-1, -1);
        for (const QSize& size : sizes)
            if (!image.size.isValid() || size.width() < image.size.width())
                image.size = size;
        m_images.emplace(type, image);
    }
}

int DeviceItemDelegate::preferredWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return 200;
}

void DeviceItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const std::uint8_t type = hardwareTypeOf(keyOf(index)).value_or(NodeKey::NoHardwareType);
    if (const auto image = m_images.find(type); image != m_images.end()) {
        card.icon = image->second.icon;
        card.iconSize = image->second.size;
    }
    card.subtitle = deviceText(index);
    // A row without a colour yields an invalid one and gets no band at the left.
    const QColor colour = index.data(ColourRole).value<QColor>();
    if (colour.isValid()) {
        card.leftBandBrush = QBrush(colour, Qt::SolidPattern);
        card.flags |= CardStyle::HasLeftBand;
    }
    if (index.data(HoveredRole).toBool()) {
        // The card's own style goes first. The application's style serves only if it is a
        // VeskoStyle; otherwise the cast gives null and the frame colour stays as it was.
        const auto* style = card.style ? card.style : qobject_cast<const VeskoStyle*>(QApplication::style());
        if (style)
            card.focusFrameColour = style->colour(VeskoStyle::Positive);
    }
}

// Builds the product name, then the number, then the status in parentheses on a second line. The
// touch app must return before the number step, because its type 113 lies inside the numbered
// range 101 to 119.
QString DeviceItemDelegate::deviceText(const QModelIndex& index)
{
    const NodeKey key = keyOf(index);
    const std::optional<std::uint8_t> type = hardwareTypeOf(key);
    QString text;
    if (type)
        text = Hardware::hardwareTypeName(*type);
    else
        text = ThirdPartyDevices::thirdPartyModelName(std::get<std::uint16_t>(key.getType()), false);
    // The program's own names of types ("Touch 5") are written in the
    // locale's digits, as every text the program writes.
    text = Pellin::digitsText(text);
    // The touch app is one per phone or tablet: its name says all there is.
    if (type == std::optional<std::uint8_t>(TouchApp))
        return text;
    const unsigned number = unsignedRole(index, NumberRole);
    // A number above the type's shared maximum is left out. Type 111 with number 3 gets " 3" after
    // its name if the maximum is at least 3; type 7 never gets a number.
    if (type && *type >= 101 && *type <= 119 && number <= RemoteDevice::getMaximumSharedNumber(*type))
        text += QLatin1Char(' ') + Pellin::numberText(int(number));
    const QString status = statusText(index);
    if (!status.isEmpty())
        text += LineSeparator + QLatin1Char('(') + status + QLatin1Char(')');
    return text;
}

QString DeviceItemDelegate::statusText(const QModelIndex& index)
{
    const NodeKey key = keyOf(index);
    const std::optional<std::uint8_t> type = hardwareTypeOf(key);
    // Types 1 to 10 are told apart by serial number and skip this block. The others go by their
    // shared number, and fall through to the serial text below when that number is above the
    // maximum.
    if (!type || *type < 1 || *type > 10) {
        const unsigned number = unsignedRole(index, NumberRole);
        // Another maker's device has no 8-bit type, so 255 stands in when asking for the maximum.
        if (number <= RemoteDevice::getMaximumSharedNumber(type.value_or(255))) {
            // The presence value is used as a count here: 0 gives "Offline", 1 the serial that was
            // found, and 3 the text for three devices online.
            const unsigned found = unsignedRole(index, PresenceRole);
            if (found == 1)
                return index.data(FoundSerialRole).toString();
            if (found == 0)
                return tr("Offline");
            return Pellin::digitsText(tr("%n device(s) online", nullptr, int(found)));
        }
    }
    const QString serial = key.getSerialNumber();
    if (serial.isEmpty())
        return tr("Unassigned");
    // A connection text outranks the presence value, which is read only when this text is empty.
    const QString connection = index.data(ConnectionRole).toString();
    if (!connection.isEmpty()) {
        QString text = serial + QStringLiteral(", ") + connection;
        if (index.data(SecurityOffRole).toBool())
            text += QStringLiteral(", ") + tr("Security is disabled");
        // On a line of its own: a narrow card cuts the end of a line.
        const QString upload = index.data(UploadNoticeRole).toString();
        if (!upload.isEmpty())
            text += LineSeparator + upload;
        return text;
    }
    // Here any presence other than 0 just means the device is there, so the serial stands alone.
    if (unsignedRole(index, PresenceRole) != 0)
        return serial;
    return serial + QStringLiteral(", ") + tr("Offline");
}

QString DeviceItemDelegate::wholeText(const QModelIndex& index)
{
    // With the name "Left", a subtitle that has "(Offline)" on its second line gives a tip of
    // three lines: the name, the product, the status.
    QString text = index.data(Qt::DisplayRole).toString() + QLatin1Char('\n') + deviceText(index);
    text.replace(LineSeparator, QLatin1Char('\n'));
    return text;
}

bool DeviceItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return AbstractVeskoItemDelegate::helpEvent(event, view, option, index);
    // The model's own tip, where it has one, says more than the card.
    if (!index.data(Qt::ToolTipRole).toString().isEmpty())
        return AbstractVeskoItemDelegate::helpEvent(event, view, option, index);
    // The rectangle is in the viewport's coordinates, so the viewport is passed as the widget; the
    // tip goes away once the cursor leaves the row.
    QToolTip::showText(event->globalPos(), wholeText(index), view ? view->viewport() : nullptr, option.rect);
    return true;
}
