#include "helpers/helper_item_view_page.h"

#include "helpers/helper_undo_manager.h"
#include "pellin_widgets/window_utilities.h"
#include "style/vesko_header_label.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

HelperItemViewPage::HelperItemViewPage(HelperWidget& helper, QAbstractItemView* view) : HelperPage(helper), m_view(view)
{
    build();
}

HelperItemViewPage::HelperItemViewPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper,
                                       QAbstractItemView* view)
    : HelperPage(std::move(undoManager), helper), m_view(view)
{
    build();
}

void HelperItemViewPage::build()
{
    m_header = new VeskoHeaderLabel(this);
    m_header->setHideWhenEmpty(3, true);
    m_view->setParent(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    setFocusProxy(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header, 0);
    layout->addWidget(m_view, 1);
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emit clicked(index);
        const int role = m_activationRole == 0 ? int(Qt::DisplayRole) : m_activationRole;
        emit activated(index.model() ? index.data(role) : QVariant());
    });
}

void HelperItemViewPage::setModel(QAbstractItemModel* model)
{
    QItemSelectionModel* previous = m_view->selectionModel();
    m_view->setModel(model);
    if (QItemSelectionModel* selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this, selection] { emit selectionChanged(selection->selectedIndexes()); });
    if (previous && previous != m_view->selectionModel())
        delete previous;
    takeTabFocusWhileListing(*m_view);
}

void HelperItemViewPage::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

void HelperItemViewPage::setSelectionMode(int mode)
{
    m_view->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(mode));
}

void HelperItemViewPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperItemViewPage::setSubtitle(const QString& subtitle)
{
    m_header->setSubtitle(subtitle);
}
