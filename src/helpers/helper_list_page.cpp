#include "helpers/helper_list_page.h"

#include "helpers/helper_undo_manager.h"
#include "style/vesko_header_label.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QVBoxLayout>

HelperListPage::HelperListPage(HelperWidget& helper) : HelperPage(helper)
{
    build();
}

HelperListPage::HelperListPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper)
    : HelperPage(std::move(undoManager), helper)
{
    build();
}

void HelperListPage::build()
{
    m_header = new VeskoHeaderLabel(this);
    m_header->setHideWhenEmpty(3, true);
    m_view = new QListView(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    setFocusProxy(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header, 0);
    layout->addWidget(m_view, 1);
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex& index) {
        emit clicked(index);
        const int role = m_activationRole == 0 ? int(Qt::DisplayRole) : m_activationRole;
        emit activated(index.model() ? index.data(role) : QVariant());
    });
}

void HelperListPage::setModel(QAbstractItemModel* model)
{
    QItemSelectionModel* previous = m_view->selectionModel();
    m_view->setModel(model);
    if (QItemSelectionModel* selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                [this, selection] { emit selectionChanged(selection->selectedIndexes()); });
    if (previous && previous != m_view->selectionModel())
        delete previous;
}

void HelperListPage::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

void HelperListPage::setSelectionMode(int mode)
{
    m_view->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(mode));
}

void HelperListPage::setModelColumn(int column)
{
    m_view->setModelColumn(column);
}

void HelperListPage::setRootIndex(const QModelIndex& index)
{
    m_view->setRootIndex(index);
}

void HelperListPage::insertWidget(int position, QWidget* widget)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    const int headerIndex = layout->indexOf(m_header);
    const int viewIndex = layout->indexOf(m_view);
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

void HelperListPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperListPage::setSubtitle(const QString& subtitle)
{
    m_header->setSubtitle(subtitle);
}
