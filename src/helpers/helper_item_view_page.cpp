#include "helpers/helper_item_view_page.h"

#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/window_utilities.h"
#include "style/vesko_header_label.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QVBoxLayout>

HelperItemViewPage::HelperItemViewPage(HelperWidget& helper, QAbstractItemView* view)
    : HelperPage(helper)
    , m_view(view)
{
    build();
}

HelperItemViewPage::HelperItemViewPage(std::unique_ptr<HelperUndoManager> undoManager, HelperWidget& helper,
                                       QAbstractItemView* view)
    : HelperPage(std::move(undoManager), helper)
    , m_view(view)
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
    connect(m_view, &QAbstractItemView::clicked, this, &HelperItemViewPage::take);
}

void HelperItemViewPage::take(const QModelIndex& index)
{
    emit clicked(index);
    const int role = m_activationRole == 0 ? int(Qt::DisplayRole) : m_activationRole;
    emit activated(index.model() ? index.data(role) : QVariant());
}

void HelperItemViewPage::setTakenByKeys()
{
    if (m_takenByKeys)
        return;
    m_takenByKeys = true;
    m_view->installEventFilter(this);
}

bool HelperItemViewPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || !m_takenByKeys || event->type() != QEvent::KeyPress)
        return HelperPage::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool takes = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space
                       || key->key() == Qt::Key_Right;
    const QModelIndex current = m_view->currentIndex();
    // No focused item, or one that cannot be taken: the view and the helper
    // keep their own handling of the key. A tree's row with rows below it
    // (a maker's) is no choice: Right opens it, as in any tree.
    if (!plain || !takes || !current.isValid() || !(current.flags() & Qt::ItemIsEnabled)
        || current.model()->hasChildren(current))
        return false;
    // A held key takes the item once, with its first press: its repeats
    // would take the next page's item under the same place, or the one the
    // page comes back to.
    if (!key->isAutoRepeat())
        take(current);
    return true;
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
    // The title above the list is what the list holds ("Online Kivorra
    // Controls"): a reader hears the list by it.
    m_view->setAccessibleName(title);
}

void HelperItemViewPage::setSubtitle(const QString& subtitle)
{
    m_header->setSubtitle(subtitle);
}
