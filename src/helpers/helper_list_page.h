#pragma once

// A helper step that offers a list to pick from: a header above a list view
// (see HelperItemViewPage), with room for widgets around them.

#include "helpers/helper_item_view_page.h"

class QListView;

class HelperListPage : public HelperItemViewPage
{
    Q_OBJECT

public:
    explicit HelperListPage(HelperWidget& helper);
    HelperListPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper);

    void setModelColumn(int column);
    void setRootIndex(const QModelIndex& index);
    // 0 above the header, 1 below it, 2 below the list, 3 at the end; others nothing.
    void insertWidget(int position, QWidget* widget);

    QListView* view() const;
};
