#pragma once

// The card of one discovered controller or device on the device pages: its
// name with a check mark, and below it what the user must know before
// choosing it: offline, the Remote Site it is connected to, its problems
// ("Security is uninitialised", "Requires configuration", "Requires firmware
// reload"), the project it runs and its IP address. Two card actions: the
// beacon (only for a device with an IP address) and, when the helper asks
// for it, configure for a device with problems.

#include "model/output/node_key.h"
#include "style/card_action_event_handler.h"
#include "style/checked_item_delegate.h"

#include <QIcon>
#include <QModelIndex>
#include <QPersistentModelIndex>

class NodeBeacon;

class CheckedDeviceItemDelegate : public CheckedItemDelegate, public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    enum ActionId
    {
        BeaconAction = 0,
        ConfigureAction = 1
    };

    explicit CheckedDeviceItemDelegate(NodeBeacon* beacon, QObject* parent = nullptr);

    void reloadIcons();
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;
    // Runs a card action for a row (the beacon toggles, configure asks).
    void runAction(int id, const QModelIndex& index);

    // The card's lines for a row, joined with line feeds.
    QString description(const QModelIndex& index) const;

    bool configureActionShown = false;

signals:
    void configurationRequested(const NodeKey& nodeKey);

private:
    QString problemLine(const QModelIndex& index) const;

    NodeBeacon* m_beacon;
    QIcon m_beaconIcon;
    QIcon m_configureIcon;
};
