/*
 * Paints the rows of a model as cards and turns a press on a card's action into a change of the
 * row's IncludedRole. decorateCard adds the icon, action and colour that depend on membership.
 * editorEvent hit-tests a hovered version of the card and lends the model to actionPressed through
 * m_eventModel while the event is handled.
 */
#include "style/object_id_card_delegate.h"

#include "style/icons.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_model.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

ObjectIdCardDelegate::ObjectIdCardDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    loadIcons();
}

ObjectIdCardDelegate::~ObjectIdCardDelegate() = default;

void ObjectIdCardDelegate::loadIcons()
{
    m_dragHandleIcon = Icons::loadIcon(QStringLiteral("drag_handle"));
    m_addIcon = Icons::loadIcon(QStringLiteral("add"));
    m_deleteIcon = Icons::loadIcon(QStringLiteral("delete"));
}

CardStyle ObjectIdCardDelegate::hoveredCard(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem hovered(option);
    // decorateCard adds the action only to a card in hover state, so without this bit there would
    // be no action to hit.
    hovered.state |= QStyle::State_MouseOver;
    return cardForIndex(hovered, index);
}

void ObjectIdCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CardStyle card = cardForIndex(option, index);
    const auto* view = qobject_cast<const ObjectIdCardListView*>(option.widget);
    // Dimming is done here and not in decorateCard, because the view in option.widget knows the
    // dragged row; in another kind of widget no row is dimmed.
    if (view && view->draggedIndex().isValid() && view->draggedIndex() == index)
        card.opacity = 0.5;
    paintCard(*painter, card);
}

void ObjectIdCardDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const bool included = index.data(ObjectIdSubsetModel::IncludedRole).toBool();
    // Tested before the else branch clears the hover state, so a row outside the subset keeps its
    // add action but loses the highlight.
    if (card.state & QStyle::State_MouseOver)
        card.actions.push_back(CardAction{0, included ? m_deleteIcon : m_addIcon, QStyle::State_Enabled});
    if (included) {
        card.flags |= CardStyle::HasIcon;
        card.icon = m_dragHandleIcon;
        const QStyle* style = card.style ? static_cast<const QStyle*>(card.style) : QApplication::style();
        const int side = style->pixelMetric(QStyle::PM_ListViewIconSize);
        card.iconSize = QSize(side, side);
    } else {
        card.backgroundColour = card.palette.brush(QPalette::Window).color();
        card.state &= ~QStyle::State_MouseOver;
    }
}

bool ObjectIdCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    // A press or release comes with the pointer over the card: the card is
    // hit-tested as drawn hovered, whatever the view's hover tracking saw.
    if (isCardMouseEvent(event)) {
        // An index hands out its model only as const, so the writable one is kept here for
        // actionPressed; the rollback restores the old value on every way out of this block.
        const QScopedValueRollback eventModel(m_eventModel, model);
        if (handleItemEvent(static_cast<QMouseEvent*>(event), hoveredCard(option, index), index))
            return true;
    }
    return AbstractVeskoItemDelegate::editorEvent(event, model, option, index);
}

bool ObjectIdCardDelegate::actionPressed(int)
{
    const QPersistentModelIndex& index = eventIndex();
    // Changes nothing unless editorEvent has set the model and the event's index still belongs to
    // it.
    if (m_eventModel && index.isValid() && index.model() == m_eventModel)
        m_eventModel->setData(index, !index.data(ObjectIdSubsetModel::IncludedRole).toBool(),
                              ObjectIdSubsetModel::IncludedRole);
    return true;
}

bool ObjectIdCardDelegate::actionReleased(int)
{
    return true;
}

bool ObjectIdCardDelegate::actionToolTip(const QPoint&, QWidget*, const QRect&, int)
{
    return true;
}
