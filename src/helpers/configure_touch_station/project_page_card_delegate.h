#pragma once

// The card of a project page in the touch-station helper: a check mark, the
// page's description, and on a checked Tags or Welcome page a settings
// button. A left press on the button asks for the page's settings and never
// toggles the check mark; a press elsewhere on the card toggles it.

#include "model/stations/touch_enumerations.h"
#include "style/card_action_event_handler.h"
#include "style/checked_item_delegate.h"

#include <QIcon>
#include <QPersistentModelIndex>

class ProjectPageCardDelegate : public CheckedItemDelegate, public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    explicit ProjectPageCardDelegate(QObject* parent = nullptr);
    ~ProjectPageCardDelegate() override;

    void reloadIcons();
    // A checked Welcome or Tags card: it carries the settings button.
    static bool hasSettings(const QModelIndex& index);
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    bool actionPressed(int id) override;
    bool actionReleased(int) override { return true; }
    bool actionToolTip(const QPoint&, QWidget*, const QRect&, int) override { return true; }

signals:
    void settingsClicked(Touch::PageTemplateType type);

private:
    QIcon m_settingsIcon;
};
