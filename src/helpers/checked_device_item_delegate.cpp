#include "helpers/checked_device_item_delegate.h"

#include "cloud/cloud_device_status.h"
#include "node_network/node_controller.h"
#include "plan/node_beacon.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QToolTip>
#include <QUuid>

namespace {

constexpr int OnlineRole = Qt::UserRole + 1;
constexpr int ConfiguredRole = Qt::UserRole + 2;
constexpr int FirmwareCurrentRole = Qt::UserRole + 3;
constexpr int InitialisedRole = Qt::UserRole + 4;
constexpr int CloudStatusRole = Qt::UserRole + 5;
constexpr int IdentifyingRole = Qt::UserRole + 6;

QVariant column(const QModelIndex& index, int column, int role)
{
    return index.sibling(index.row(), column).data(role);
}

NodeKey keyOf(const QModelIndex& index)
{
    return column(index, 0, Qt::EditRole).value<NodeKey>();
}

} // namespace

CheckedDeviceItemDelegate::CheckedDeviceItemDelegate(NodeBeacon* beacon, QObject* parent)
    : CheckedItemDelegate(parent), m_beacon(beacon)
{
    reloadIcons();
}

void CheckedDeviceItemDelegate::reloadIcons()
{
    CheckedItemDelegate::reloadIcons();
    m_beaconIcon = Icons::loadIcon(QStringLiteral("beacon"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
    m_configureIcon = Icons::loadIcon(QStringLiteral("configure_controller"));
}

QString CheckedDeviceItemDelegate::problemLine(const QModelIndex& index) const
{
    QStringList problems;
    if (!index.data(InitialisedRole).toBool())
        problems << tr("Security is uninitialised");
    if (!index.data(ConfiguredRole).toBool())
        problems << tr("Requires configuration");
    if (!index.data(FirmwareCurrentRole).toBool())
        problems << tr("Requires firmware reload");
    return problems.join(QStringLiteral(", "));
}

QString CheckedDeviceItemDelegate::description(const QModelIndex& index) const
{
    QStringList lines;
    const bool online = index.data(OnlineRole).toBool();
    const QString ip = column(index, 3, Qt::DisplayRole).toString();
    const auto cloud = index.data(CloudStatusRole).value<Cloud::DeviceStatus>();
    const bool linked = cloud.testFlag(Cloud::CloudDevice) || cloud.testFlag(Cloud::CloudLinkUp);
    const QString site = column(index, 7, Qt::DisplayRole).toString();
    const QString siteLine = site.isEmpty() ? tr("Connected to Remote Site") : tr("Connected to %1").arg(site);
    if (online) {
        if (linked)
            lines << siteLine;
        QString problems;
        if (!ip.isEmpty()) {
            problems = problemLine(index);
            if (!problems.isEmpty())
                lines << problems;
        }
        if (linked || (problems.isEmpty() && !ip.isEmpty())) {
            const QVariant project = column(index, 5, Qt::EditRole);
            if (project.isValid()) {
                const QString name = column(index, 6, Qt::DisplayRole).toString();
                if (project.value<QUuid>().isNull())
                    lines << tr("No project loaded");
                else
                    lines << (name.isEmpty() ? tr("Project: Unnamed") : tr("Project: %1").arg(name));
            }
        }
    } else if (index.data(IdentifyingRole).toBool()) {
        // Said as the network card says it: the same unit, the same moment.
        lines << NodeController::connectionText(NodeController::ConnectionState::Identifying);
    } else {
        lines << (cloud.testFlag(Cloud::CloudDevice) ? tr("Offline") + QStringLiteral(" - ") + siteLine : tr("Offline"));
    }
    if (!ip.isEmpty())
        lines << tr("IP Address: %1").arg(ip);
    return lines.join(QLatin1Char('\n'));
}

void CheckedDeviceItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    CheckedItemDelegate::decorateCard(card, index);
    const QString text = description(index);
    card.subtitle = text;
    if (!text.isEmpty())
        card.flags |= CardStyle::HasSubtitle;
    const QString ip = column(index, 3, Qt::DisplayRole).toString();
    const bool online = index.data(OnlineRole).toBool();
    if (online && !ip.isEmpty() && configureActionShown && !problemLine(index).isEmpty())
        card.actions.push_back({ConfigureAction, m_configureIcon, QStyle::State_Enabled});
    if (!ip.isEmpty()) {
        const bool on = m_beacon && m_beacon->isBeaconOn(keyOf(index));
        card.actions.push_back({BeaconAction, m_beaconIcon, on ? QStyle::State_Enabled | QStyle::State_On
                                                                : QStyle::State(QStyle::State_Enabled)});
    }
}

bool CheckedDeviceItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (isCardMouseEvent(event)
        && handleItemEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index), index))
        return true;
    return CheckedItemDelegate::editorEvent(event, model, option, index);
}

bool CheckedDeviceItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip) {
        const CardStyle card = cardForIndex(option, index);
        const CardActionHit hit = cardActionAt(card, event->pos());
        if (hit.id >= 0)
            return actionToolTip(event->globalPos(), view, hit.rect.toRect(), hit.id);
        QToolTip::hideText();
        return true;
    }
    return CheckedItemDelegate::helpEvent(event, view, option, index);
}

bool CheckedDeviceItemDelegate::actionPressed(int)
{
    return true;
}

bool CheckedDeviceItemDelegate::actionReleased(int id)
{
    if (eventIndex().isValid())
        runAction(id, eventIndex());
    return true;
}

void CheckedDeviceItemDelegate::runAction(int id, const QModelIndex& index)
{
    const NodeKey key = keyOf(index);
    if (id == ConfigureAction) {
        emit configurationRequested(key);
    } else if (id == BeaconAction && m_beacon) {
        m_beacon->setNodeBeacon(key, !m_beacon->isBeaconOn(key));
    }
}

bool CheckedDeviceItemDelegate::actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect,
                                              int id)
{
    const QString text =
        id == ConfigureAction
            ? toolTipWithShortcut(tr("Configure controller..."), QKeySequence(),
                                  tr("The controller needs configuring before it can be used with this project"))
            : toolTipWithShortcut(tr("Beacon"), QKeySequence(),
                                  tr("Identify associated device by flashing the status LEDs"));
    QToolTip::showText(globalPosition, text, widget, actionRect);
    return true;
}
