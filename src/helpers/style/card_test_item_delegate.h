#pragma once

// The card delegate of the widget gallery's item views: the row's colour as
// its left or right band, three action buttons ("add" toggles the row's
// state in role 258 and shows it, "edit" is accepted and does nothing,
// "delete" is always disabled), and whatever card flags and size the page's
// controls set on its template.

#include "style/abstract_vesko_item_delegate.h"
#include "style/card_action_event_handler.h"

#include <QIcon>

class CardTestItemDelegate : public AbstractVeskoItemDelegate, public CardActionEventHandler<>
{
    Q_OBJECT

public:
    static constexpr int DetailRole = Qt::UserRole;
    static constexpr int ColourRole = Qt::UserRole + 1;
    static constexpr int ToggledRole = Qt::UserRole + 2;

    explicit CardTestItemDelegate(QObject* parent = nullptr);

    // Loads the action icons in the current theme.
    void reloadIcons();

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

    bool showLeftTag = false;
    bool showRightTag = false;
    bool showActions = false;

private:
    QIcon m_add;
    QIcon m_edit;
    QIcon m_delete;
    QAbstractItemModel* m_eventModel = nullptr;
};
