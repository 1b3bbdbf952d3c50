#pragma once

// The check-mark cards of the Tags page's tag sets: a card checks and
// unchecks like any checked row and carries a band in its tag set's colour
// (the palette's neutral colour for a transparent one). A row whose tag set
// is gone, or a role of -1, gets no band.

#include "style/checked_item_delegate.h"

class TagSetItemDelegate : public CheckedItemDelegate
{
    Q_OBJECT

public:
    explicit TagSetItemDelegate(QObject* parent = nullptr);
    ~TagSetItemDelegate() override;

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    // The role that carries the row's tag-set id; -1 colours nothing.
    int tagSetIdRole = -1;
};
