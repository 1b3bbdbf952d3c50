#pragma once

// The base of every fixture library tree row: answers the row kind and the
// sort key, and falls back to the stored data for everything else.

#include "pellin_core/framework/tree_model_item.h"

class AbstractFixtureLibraryTreeItem : public TreeModelItem
{
public:
    using TreeModelItem::TreeModelItem;

    virtual int kind() const = 0;
    Qt::ItemFlags flags() const override { return Qt::ItemIsEnabled; }
    QVariant data(int column, int role) const override;
};
