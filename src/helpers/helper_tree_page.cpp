/*
 * Hands its base a QTreeView and reaches it again through view() for setup and expansion.
 */
#include "helpers/helper_tree_page.h"

#include <QTreeView>

HelperTreePage::HelperTreePage(HelperWidget& helper) : HelperItemViewPage(helper, new QTreeView)
{
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view()->setHeaderHidden(true);
}

QTreeView* HelperTreePage::view() const
{
    // The unchecked cast relies on the constructor having passed a QTreeView.
    return static_cast<QTreeView*>(itemView());
}

void HelperTreePage::expandAll()
{
    view()->expandAll();
}
