#pragma once

// The cards of the fixture page tree: a space's card has a stripe in the
// space's colour, a group's card a patterned stripe in the group's colour
// (a fixed default colour for a group the cache does not hold). The second
// line (the names of the enabled pages) shows only on rows that have pages.

#include "style/abstract_vesko_item_delegate.h"

#include <QColor>

class SpaceGroupCache;
class SpaceMetaData;

class SpaceItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    // Either may be null: no space colours, or every group in the default colour.
    SpaceItemDelegate(const SpaceMetaData* spaces, const SpaceGroupCache* groups, QObject* parent = nullptr);
    ~SpaceItemDelegate() override;

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    static QColor defaultGroupColour() { return QColor(0x8a, 0x8f, 0x98); }

private:
    const SpaceMetaData* m_spaces;
    const SpaceGroupCache* m_groups;
};
