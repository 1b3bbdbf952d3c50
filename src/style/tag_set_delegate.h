#pragma once

// Tag-set rows: the card's left band in the tag set's colour (the neutral
// card colour for a transparent one) and the card drawn disabled while the
// tag set is switched off. The role gives the tag set's object id; -1 turns
// the decoration off.

#include "style/abstract_vesko_item_delegate.h"

class TagSetDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit TagSetDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    // The left band alone, for other tag-set cards (a role of -1 or a tag
    // set that is gone leaves the card as it is); true when the tag set exists.
    static bool decorateBand(CardStyle& card, const QModelIndex& index, int tagSetIdRole);

    int tagSetIdRole = Qt::UserRole;
};
