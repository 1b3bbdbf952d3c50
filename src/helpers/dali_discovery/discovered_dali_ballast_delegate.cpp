#include "helpers/dali_discovery/discovered_dali_ballast_delegate.h"

#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/channel_highlighter.h"
#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/discovered_dali_ballast_rows.h"
#include "style/icons.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

DiscoveredDaliBallastDelegate::DiscoveredDaliBallastDelegate(ChannelHighlightBuffer& buffer,
                                                             ChannelHighlighter& highlighter, QObject* parent)
    : AbstractVeskoItemDelegate(parent)
    , m_buffer(buffer)
    , m_highlighter(highlighter)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
    // Each card says what its ballast is, in words as well as by its icon,
    // beside the address on its one line (the tip says it in a sentence).
    subtitleRole = DiscoveredDaliBallastRows::MarkRole;
    cardTemplate.subtitlePlacement = CardStyle::Beside;
    loadIcons();
}

void DiscoveredDaliBallastDelegate::loadIcons()
{
    m_fixtureIcon = Icons::loadIcon(QStringLiteral("fixtures"));
    m_clashIcon = Icons::loadIcon(QStringLiteral("fixture_clash"));
    m_beaconIcon = Icons::loadIcon(QStringLiteral("beacon"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
}

void DiscoveredDaliBallastDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const bool clash = index.data(DaliBallastModel::ClashRole).toBool();
    card.flags |= CardStyle::HasIcon;
    card.icon = clash ? m_clashIcon : m_fixtureIcon;
    const QStyle* style = card.style ? static_cast<const QStyle*>(card.style) : QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_ListViewIconSize);
    card.iconSize = QSize(side, side);
    // The icon alone does not tell a newcomer what is wrong with the card: a
    // word that fits beside the address says it, the result beside the list
    // says it in a sentence with what a click does, and so does the tip.
    if (clash)
        card.subtitle = tr("Clash");
    // A ballast without a short address cannot be lit alone.
    const QVariant shortAddress = index.data(DaliBallastModel::ShortAddressRole);
    if (!m_highlighter.isActive() || clash || !shortAddress.isValid())
        return;
    const int address = shortAddress.toInt();
    QStyle::State state = QStyle::State_Enabled;
    if (address >= 0 && m_buffer.isChannelSet(unsigned(address)))
        state |= QStyle::State_On;
    card.actions.push_back(CardAction{0, m_beaconIcon, state});
}

bool DiscoveredDaliBallastDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (isCardMouseEvent(event)
        && handleItemEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index), index))
        return true;
    return AbstractVeskoItemDelegate::editorEvent(event, model, option, index);
}

bool DiscoveredDaliBallastDelegate::actionPressed(int)
{
    const QPersistentModelIndex& index = eventIndex();
    if (!index.isValid())
        return true;
    const QVariant address = index.data(DaliBallastModel::ShortAddressRole);
    if (address.isValid())
        m_buffer.toggleChannel(address.toUInt());
    emit edited(QModelIndex(index));
    return true;
}

bool DiscoveredDaliBallastDelegate::actionReleased(int)
{
    return true;
}

bool DiscoveredDaliBallastDelegate::actionToolTip(const QPoint&, QWidget*, const QRect&, int)
{
    return true;
}
