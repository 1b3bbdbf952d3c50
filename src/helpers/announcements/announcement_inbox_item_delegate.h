#pragma once

// The inbox's notices drawn as cards with a chevron: the title, bold while
// the notice is unread, its text as a subtitle when there is one, and a red
// bar along the left edge for an urgent notice.

#include "style/abstract_vesko_item_delegate.h"

class AnnouncementInboxItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit AnnouncementInboxItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
