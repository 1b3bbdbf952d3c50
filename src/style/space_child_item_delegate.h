#pragma once

// Rows of the space hierarchy (spaces and what they hold): each level below
// the top indents the card by 10 pixels, and the colours of the enclosing
// levels show as 4-pixel stripes in the indentation. The roles are the
// owner's model's; unset roles switch their part off.

#include "style/abstract_vesko_item_delegate.h"

#include <optional>

class SpaceChildItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit SpaceChildItemDelegate(QObject* parent = nullptr);

    // Depth in the hierarchy, 1 for the top level (int).
    void setDepthRole(int role) { depthRole = role; }
    // One colour per enclosing level (a list of QColor).
    void setColourListRole(int role) { colourListRole = role; }
    // The row's own colour, shown as the left band.
    void setColourRole(int role) { colourRole = role; }
    // True rings the card in the positive colour.
    void setHighlightRole(int role) { highlightRole = role; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    std::optional<int> depthRole;
    std::optional<int> colourListRole;
    std::optional<int> colourRole;
    std::optional<int> highlightRole;
};
