#pragma once

// A slot of a mapping table as a small card: "n: name" for a filled slot,
// which shows a clear button while the pointer is over it, and "n: Empty"
// in the window colour, without hover highlight, for an empty one. Pressing
// the clear button empties the slot through the model's edit role.

#include "style/abstract_vesko_item_delegate.h"
#include "style/card_action_event_handler.h"

#include <QIcon>

class QAbstractItemModel;

class TransformLookupItemDelegate : public AbstractVeskoItemDelegate, public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    static constexpr int ClearAction = 0;

    explicit TransformLookupItemDelegate(QObject* parent = nullptr);
    ~TransformLookupItemDelegate() override;

    // After a theme change.
    void loadIcons();
    // The card of a row as drawn with the pointer over it.
    CardStyle hoveredCard(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

protected:
    virtual QString clearActionDescription() const = 0;

private:
    QIcon m_deleteIcon;
    QAbstractItemModel* m_eventModel = nullptr;
};
