/*
 * Draws a row's check state as its card icon and writes the toggled state back to the model. The
 * two paths meet only in the model: decorateCard turns the card's check state into an icon and
 * state bits, while editorEvent passes input to toggleCheckState, which stores the new value under
 * CheckStateRole. The icons are loaded at construction and kept until reloadIcons runs again.
 */
#include "style/checked_item_delegate.h"

#include "style/icons.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QMouseEvent>

CheckedItemDelegate::CheckedItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    reloadIcons();
}

void CheckedItemDelegate::reloadIcons()
{
    checkIcon = Icons::loadIcon(QStringLiteral("checkmark"), {{QIcon::Normal, QIcon::Off},
                                                              {QIcon::Disabled, QIcon::Off},
                                                              {QIcon::Normal, QIcon::On},
                                                              {QIcon::Disabled, QIcon::On}});
    partialIcon = Icons::loadIcon(QStringLiteral("checkmark_partial_active"), {{QIcon::Normal, QIcon::Off}});
}

void CheckedItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasIcon;
    // An icon already on the card wins over the model's decoration.
    if (card.icon.isNull() && index.model()) {
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (decoration.canConvert<QIcon>())
            card.icon = decoration.value<QIcon>();
    }
    // Checkable rows go on and lose whatever icon was chosen above to the check mark.
    if (!index.model() || !(index.model()->flags(index) & Qt::ItemIsUserCheckable))
        return;
    switch (card.checkState) {
    case Qt::Unchecked:
        card.icon = checkIcon;
        break;
    case Qt::Checked:
        // Same icon as for unchecked; only State_On tells the two apart.
        card.icon = checkIcon;
        card.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        card.icon = partialIcon;
        // partialIcon is loaded for the Normal mode alone, so the card is marked enabled even when
        // its row is not.
        card.state |= QStyle::State_Enabled | QStyle::State_NoChange;
        break;
    }
}

bool CheckedItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    toggleCheckState(event, model, option, index);
    return false;
}

void CheckedItemDelegate::toggleCheckState(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!model || !index.isValid())
        return;
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled))
        return;
    bool toggles = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a quick pair as a double click, so two fast clicks toggle
    // twice: 0 to 2, then back to 0.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        toggles = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggles = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!toggles)
        return;
    const QVariant state = index.data(Qt::CheckStateRole);
    // Partial and missing states become checked.
    const Qt::CheckState next =
        state.isValid() && state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    // The result is ignored: if the model refuses, the row keeps its old state.
    model->setData(index, static_cast<int>(next), Qt::CheckStateRole);
}
