#pragma once

// Rows with a check mark the user toggles: a click on the card (left button)
// or Space on the current row checks an unchecked or partly checked row and
// unchecks a checked one. Rows that are not checkable keep their own icon and
// ignore the clicks.

#include "style/abstract_vesko_item_delegate.h"

#include <QIcon>

class QAbstractItemModel;
class QEvent;

class CheckedItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit CheckedItemDelegate(QObject* parent = nullptr);

    // After a theme change (QEvent::StyleChange of the owning widget).
    void reloadIcons();

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    // Toggles, then lets the view go on with the event.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static void toggleCheckState(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index);

    QIcon checkIcon;
    QIcon partialIcon;
};
