#pragma once

// The landing page's recent project files drawn as cards: the file's name as
// the title, then two detail lines, its full path and when it was last
// modified, with a navigation arrow.

#include "style/abstract_vesko_item_delegate.h"

class RecentFilesItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RecentFilesItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
