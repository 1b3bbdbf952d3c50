#include "helpers/helper_tree_page.h"

#include "style/vesko_header_label.h"

#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

HelperTreePage::HelperTreePage(HelperWidget& helper)
    : HelperPage(helper), m_header(new VeskoHeaderLabel(this)), m_view(new QTreeView(this))
{
    m_header->setHideWhenEmpty(3, true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHeaderHidden(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    setFocusProxy(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header, 0);
    layout->addWidget(m_view, 1);
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        emit clicked(index);
        const int role = m_activationRole == 0 ? int(Qt::DisplayRole) : m_activationRole;
        emit activated(index.model() ? index.data(role) : QVariant());
    });
}

void HelperTreePage::setModel(QAbstractItemModel* model)
{
    QItemSelectionModel* previous = m_view->selectionModel();
    m_view->setModel(model);
    if (QItemSelectionModel* selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this, selection] { emit selectionChanged(selection->selectedIndexes()); });
    if (previous && previous != m_view->selectionModel())
        delete previous;
}

void HelperTreePage::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

void HelperTreePage::setSelectionMode(int mode)
{
    m_view->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(mode));
}

void HelperTreePage::expandAll()
{
    m_view->expandAll();
}

void HelperTreePage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperTreePage::setSubtitle(const QString& subtitle)
{
    m_header->setSubtitle(subtitle);
}
