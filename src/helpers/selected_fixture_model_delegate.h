#pragma once

// The card of one chosen fixture type: a delete action that deselects it, or,
// for a type the project uses, "Used in project" and no action; where the
// type's definition came only with the project, the card says so too.

#include "style/card_action_event_handler.h"
#include "style/vesko_item_delegate.h"

#include <QIcon>
#include <QPersistentModelIndex>

class FixtureModelHelperModel;

class SelectedFixtureModelDelegate : public VeskoItemDelegate, public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    SelectedFixtureModelDelegate(FixtureModelHelperModel& selection, QObject* parent = nullptr);

    void reloadIcons();
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    bool actionPressed(int id) override;
    bool actionReleased(int) override { return true; }
    bool actionToolTip(const QPoint&, QWidget*, const QRect&, int) override { return false; }
    // Deselects the row's type.
    bool cardActionPressed(int id, const QModelIndex& index);

private:
    FixtureModelHelperModel& m_selection;
    QIcon m_deleteIcon;
};
