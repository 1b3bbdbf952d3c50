#pragma once

// The cards of the discovered ballasts: the fixture icon, or the clash icon
// where several ballasts answer at one address; while highlighting runs, a
// clean ballast's card carries a beacon action, checked while that ballast
// flashes. Using the action flips the ballast's highlighting.

#include "style/abstract_vesko_item_delegate.h"
#include "style/card_action_event_handler.h"

#include <QIcon>

class ChannelHighlightBuffer;
class ChannelHighlighter;

class DiscoveredDaliBallastDelegate : public AbstractVeskoItemDelegate,
                                      public CardActionEventHandler<QModelIndex const&>
{
    Q_OBJECT

public:
    DiscoveredDaliBallastDelegate(ChannelHighlightBuffer& buffer, ChannelHighlighter& highlighter,
                                  QObject* parent = nullptr);

    void loadIcons();
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool actionPressed(int id) override;
    bool actionReleased(int id) override;
    bool actionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect, int id) override;

signals:
    void edited(QModelIndex index);

private:
    ChannelHighlightBuffer& m_buffer;
    ChannelHighlighter& m_highlighter;
    QIcon m_fixtureIcon;
    QIcon m_clashIcon;
    QIcon m_beaconIcon;
};
