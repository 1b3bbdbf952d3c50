/*
 * Supplies the list view for the item view page and passes list settings on to it. Extra widgets
 * are placed relative to the header and the view in the page's layout.
 */
#include "helpers/helper_list_page.h"

#include "helpers/helper_undo_manager.h"
#include "style/vesko_header_label.h"

#include <QListView>
#include <QVBoxLayout>

HelperListPage::HelperListPage(HelperWidget& helper) : HelperItemViewPage(helper, new QListView)
{
}

HelperListPage::HelperListPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper)
    : HelperItemViewPage(std::move(undoManager), helper, new QListView)
{
}

QListView* HelperListPage::view() const
{
    // The cast holds because both constructors hand a QListView to the base class.
    return static_cast<QListView*>(itemView());
}

void HelperListPage::setModelColumn(int column)
{
    view()->setModelColumn(column);
}

void HelperListPage::setRootIndex(const QModelIndex& index)
{
    view()->setRootIndex(index);
}

void HelperListPage::insertWidget(int position, QWidget* widget)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Looked up on each call, since earlier inserts shift both. With the header at 0 and the view
    // at 1, positions 0, 1 and 2 insert at 0, 1 and 2.
    const int headerIndex = layout->indexOf(header());
    const int viewIndex = layout->indexOf(itemView());
    switch (position) {
    case 0:
        layout->insertWidget(headerIndex, widget);
        break;
    case 1:
        layout->insertWidget(headerIndex + 1, widget);
        break;
    case 2:
        layout->insertWidget(viewIndex + 1, widget);
        break;
    case 3:
        layout->addWidget(widget);
        break;
    default:
        break;
    }
}
