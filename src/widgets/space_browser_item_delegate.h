#pragma once

// The cards of the spaces tile: a group's band is striped in its space's
// colour, and a space that holds spaces or has a group of its own carries a
// short bar of its colour in the lower half of the row, beside the bars of
// the spaces around it.

#include "style/space_child_item_delegate.h"

class SpaceGroupCache;
class SpaceMetaData;

class SpaceBrowserItemDelegate : public SpaceChildItemDelegate
{
    Q_OBJECT

public:
    SpaceBrowserItemDelegate(const SpaceMetaData& spaces, const SpaceGroupCache& groups, QObject* parent = nullptr);
    ~SpaceBrowserItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

private:
    const SpaceMetaData& m_spaces;
    const SpaceGroupCache& m_groups;
};
