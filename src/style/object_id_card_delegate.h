#pragma once

// The rows of an ordered subset's lists (ObjectIdSubsetModel) as cards: the
// identifier's name; a chosen row with a drag handle, half transparent while
// it is dragged; a row outside the subset in the window colour and without
// hover highlight. A hovered card shows one action that moves its identifier
// into or out of the subset. Selection and focus, which a drag needs, are not
// drawn.

#include "style/abstract_vesko_item_delegate.h"
#include "style/card_action_event_handler.h"

#include <QIcon>

class QAbstractItemModel;

class ObjectIdCardDelegate : public AbstractVeskoItemDelegate, public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    explicit ObjectIdCardDelegate(QObject* parent = nullptr);
    ~ObjectIdCardDelegate() override;

    // After a theme change (QEvent::StyleChange of the owning widget).
    void loadIcons();

    // The card of a row as painted while the pointer is over it.
    CardStyle hoveredCard(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

private:
    QIcon m_dragHandleIcon;
    QIcon m_addIcon;
    QIcon m_deleteIcon;
    QAbstractItemModel* m_eventModel = nullptr;
};
