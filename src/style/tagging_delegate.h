#pragma once

// Tag chips and object rows of the tagging editor: filled in the highlight
// colour when every selected object carries the tag, half filled when some
// do, ringed in the positive colour while the row is (or carries) the hovered
// tag. The row's kind is its array (role 512).

#include "style/tagging_item_delegate.h"

#include <optional>

class TaggingDelegate : public TaggingItemDelegate
{
    Q_OBJECT

public:
    using TaggingItemDelegate::TaggingItemDelegate;

    int rowKind(const QModelIndex& index) const override;
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    std::optional<int> subtitleRole;
    std::optional<int> colourRole;
};
