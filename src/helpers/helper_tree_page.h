#pragma once

// A helper step that offers a tree to pick from: a header above a tree view
// without its header row or in-place editing (see HelperItemViewPage).

#include "helpers/helper_item_view_page.h"

class QTreeView;

class HelperTreePage : public HelperItemViewPage
{
    Q_OBJECT

public:
    explicit HelperTreePage(HelperWidget& helper);

    void expandAll();

    QTreeView* view() const;
};
