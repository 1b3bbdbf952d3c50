#include "helpers/configure_interaction_bindings/transform_lookup_item_delegate.h"

#include "archive/archive_error.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolTip>

TransformLookupItemDelegate::TransformLookupItemDelegate(QObject* parent)
    : AbstractVeskoItemDelegate(parent)
{
    cardTemplate.layout = CardStyle::Medium;
    loadIcons();
}

TransformLookupItemDelegate::~TransformLookupItemDelegate() = default;

void TransformLookupItemDelegate::loadIcons()
{
    m_deleteIcon = Icons::loadIcon(QStringLiteral("delete"));
}

CardStyle TransformLookupItemDelegate::hoveredCard(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem hovered(option);
    hovered.state |= QStyle::State_MouseOver;
    return cardForIndex(hovered, index);
}

void TransformLookupItemDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    const QString name = index.data(Qt::DisplayRole).toString();
    if (!name.isEmpty()) {
        card.title = tr("%1: %2").arg(index.row()).arg(name);
        if (card.state & QStyle::State_MouseOver)
            card.actions.push_back(CardAction{ClearAction, m_deleteIcon, QStyle::State_Enabled});
        return;
    }
    card.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver);
    card.title = tr("%1: Empty").arg(index.row());
    const QColor window = card.palette.color(QPalette::Window);
    card.frameColour = window;
    card.backgroundColour = window;
}

bool TransformLookupItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A press comes with the pointer over the card, whatever the view's hover
    // tracking saw: the card is hit-tested with its clear button.
    if (isCardMouseEvent(event)) {
        const QEvent::Type type = event->type();
        const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        const CardStyle card = pressed ? hoveredCard(option, index) : cardForIndex(option, index);
        const QScopedValueRollback eventModel(m_eventModel, model);
        if (handleItemEvent(static_cast<QMouseEvent*>(event), card, index))
            return true;
    }
    return AbstractVeskoItemDelegate::editorEvent(event, model, option, index);
}

bool TransformLookupItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return AbstractVeskoItemDelegate::helpEvent(event, view, option, index);
    if (handleHelpEvent(event, hoveredCard(option, index)))
        return true;
    QToolTip::hideText();
    return false;
}

bool TransformLookupItemDelegate::actionPressed(int id)
{
    const QPersistentModelIndex& index = eventIndex();
    if (id == ClearAction && m_eventModel && index.isValid() && index.model() == m_eventModel)
        m_eventModel->setData(index, QVariant(uint(Archive::INVALID_OBJECT)), Qt::EditRole);
    return true;
}

bool TransformLookupItemDelegate::actionReleased(int)
{
    return true;
}

bool TransformLookupItemDelegate::actionToolTip(const QPoint& globalPosition, QWidget*, const QRect& actionRect,
                                                int id)
{
    if (id != ClearAction)
        return false;
    QToolTip::showText(globalPosition, toolTipWithShortcut(tr("Clear"), QKeySequence(), clearActionDescription()),
                       nullptr, actionRect);
    return true;
}
