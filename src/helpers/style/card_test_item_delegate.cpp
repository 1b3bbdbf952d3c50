/*
 * Paints and operates the gallery's cards. When a row is drawn, decorateCard adds bands and action
 * buttons to the card from the row's roles and the public switches. Mouse events go through
 * editorEvent to the action handler, which calls back actionPressed; that writes the toggled state
 * into the model, and the next painting reads it from there.
 */
#include "helpers/style/card_test_item_delegate.h"

#include "style/icons.h"

#include <QMouseEvent>

CardTestItemDelegate::CardTestItemDelegate(QObject* parent) : AbstractVeskoItemDelegate(parent)
{
    subtitleRole = DetailRole;
    reloadIcons();
}

void CardTestItemDelegate::reloadIcons()
{
    m_add = Icons::loadIcon(QStringLiteral("add"));
    m_edit = Icons::loadIcon(QStringLiteral("edit"));
    m_delete = Icons::loadIcon(QStringLiteral("delete"));
}

void CardTestItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QColor colour = index.data(ColourRole).value<QColor>();
    if (showLeftTag)
        card.leftBandBrush = QBrush(colour);
    if (showRightTag)
        card.rightBandBrush = QBrush(colour);
    // The bands are set before this return, so they show with or without the actions.
    if (!showActions)
        return;
    // A disabled row's card is disabled, also where the view hands over an
    // enabled option (its mouse events).
    const bool cardEnabled = (card.state & QStyle::State_Enabled) && (index.flags() & Qt::ItemIsEnabled);
    const QStyle::State enabled = cardEnabled ? QStyle::State_Enabled : QStyle::State_None;
    CardAction add{0, m_add, enabled};
    if (index.data(ToggledRole).toBool())
        add.state |= QStyle::State_On;
    card.actions.push_back(add);
    card.actions.push_back(CardAction{1, m_edit, enabled});
    // The state is fixed, so this button stays disabled even on an enabled row.
    card.actions.push_back(CardAction{2, m_delete, QStyle::State_None});
}

bool CardTestItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (!isCardMouseEvent(event))
        return AbstractVeskoItemDelegate::editorEvent(event, model, option, index);
    // The index gives only a const model, so the writable one is kept for actionPressed while the
    // event is handled, and cleared afterwards so that no stale pointer remains.
    m_eventModel = model;
    const bool taken = handleItemEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index), index);
    m_eventModel = nullptr;
    return taken || AbstractVeskoItemDelegate::editorEvent(event, model, option, index);
}

bool CardTestItemDelegate::actionPressed(int id)
{
    switch (id) {
    case 0:
        // A press on a row holding false stores true, and decorateCard then adds State_On to the
        // button.
        if (m_eventModel && eventIndex().isValid())
            m_eventModel->setData(eventIndex(), !eventIndex().data(ToggledRole).toBool(), ToggledRole);
        return true;
    case 1:
        return true;
    default:
        return false;
    }
}

bool CardTestItemDelegate::actionReleased(int)
{
    return true;
}

bool CardTestItemDelegate::actionToolTip(const QPoint&, QWidget*, const QRect&, int)
{
    return true;
}
