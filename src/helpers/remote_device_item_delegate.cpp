/*
 * Builds a card's subtitle from the row's model data: outstanding problems on one line, the
 * address on the next. decorateCard fetches that text through description and keeps the card's
 * subtitle flag in step with whether there is any.
 */
#include "helpers/remote_device_item_delegate.h"

#include <QStringList>

namespace {

constexpr int ConfiguredRole = Qt::UserRole + 2;
constexpr int FirmwareCurrentRole = Qt::UserRole + 3;
constexpr int IpAddressColumn = 3;

} // namespace

RemoteDeviceItemDelegate::RemoteDeviceItemDelegate(QObject* parent) : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.flags |= CardStyle::HasDisclosureArrow;
}

QString RemoteDeviceItemDelegate::description(const QModelIndex& index)
{
    QStringList lines;
    QStringList problems;
    // A row that lacks these roles yields an invalid variant, which converts to false, so it is
    // listed with both problems, as "Requires configuration, Requires firmware reload".
    if (!index.data(ConfiguredRole).toBool())
        problems << tr("Requires configuration");
    if (!index.data(FirmwareCurrentRole).toBool())
        problems << tr("Requires firmware reload");
    if (!problems.isEmpty())
        lines << problems.join(QStringLiteral(", "));
    const QString ip = index.siblingAtColumn(IpAddressColumn).data(Qt::DisplayRole).toString();
    if (!ip.isEmpty())
        lines << tr("IP Address: %1").arg(ip);
    return lines.join(QLatin1Char('\n'));
}

void RemoteDeviceItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QString text = description(index);
    card.subtitle = text;
    // Cleared as well as set, so a card handed in with the flag on does not keep it for an empty
    // subtitle.
    if (text.isEmpty())
        card.flags &= ~int(CardStyle::HasSubtitle);
    else
        card.flags |= CardStyle::HasSubtitle;
}
