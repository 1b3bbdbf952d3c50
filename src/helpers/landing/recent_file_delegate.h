#pragma once

// The landing page's recent files drawn as cards: the file's name as the
// title and its folder beside it; the browse row has only its title.

#include "style/abstract_vesko_item_delegate.h"

class RecentFileDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RecentFileDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
