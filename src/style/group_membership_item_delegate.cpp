/*
 * Turns each row of a group list into a small card, taking title, band colour and check state from
 * the model's roles. The three check-box pictures are rendered in the constructor and kept as
 * members, so painting a row just picks one of them. They do not follow a later style change by
 * themselves: reloadIcons has to run then, or rows keep the old look. Events are handed on to the
 * toggle in CheckedItemDelegate.
 */
#include "style/group_membership_item_delegate.h"

#include "style/checked_item_delegate.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The style's check box in one state, drawn once into a pixmap.
QIcon checkBoxIcon(QStyle::StateFlag state)
{
    QStyle* style = QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QStyleOptionButton option;
    option.rect = pixmap.rect();
    // State_Enabled is joined to the check state because a style draws an option without it as a
    // disabled box.
    option.state = QStyle::State_Enabled | state;
    {
        // The painter lives in a block of its own so that it has finished before the pixmap is
        // copied into the icon below.
        QPainter painter(&pixmap);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

GroupMembershipItemDelegate::GroupMembershipItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
    , uncheckedIcon(checkBoxIcon(QStyle::State_Off))
    , checkedIcon(checkBoxIcon(QStyle::State_On))
    , partialIcon(checkBoxIcon(QStyle::State_NoChange))
{
    cardTemplate.layout = CardStyle::Small;
    cardTemplate.flags |= CardStyle::HasIcon | CardStyle::HasLeftBand;
}

void GroupMembershipItemDelegate::reloadIcons()
{
    uncheckedIcon = checkBoxIcon(QStyle::State_Off);
    checkedIcon = checkBoxIcon(QStyle::State_On);
    partialIcon = checkBoxIcon(QStyle::State_NoChange);
}

void GroupMembershipItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.title = index.data(Qt::DisplayRole).toString();
    card.titleFont = QFont();
    card.leftBandBrush = QBrush(index.data(Qt::UserRole).value<QColor>());
    const int check = index.data(Qt::CheckStateRole).toInt();
    // A row without a check state yields 0, which is Qt::Unchecked; a value that is neither
    // Unchecked nor Checked shows the partial box.
    card.icon = check == Qt::Unchecked ? uncheckedIcon : check == Qt::Checked ? checkedIcon : partialIcon;
    const QStyle* style = card.style ? static_cast<const QStyle*>(card.style) : QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth);
    card.iconSize = QSize(side, side);
}

bool GroupMembershipItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    CheckedItemDelegate::toggleCheckState(event, model, option, index);
    return true;
}
