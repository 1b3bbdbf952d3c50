/*
 * Stacks two titled card lists in one column inside a scroll area, each list a view over its own
 * model of the same subset and both drawn by one delegate. When a model resets, the titles are
 * shown or hidden to match its rows. Drag events at the chosen list's viewport pass through an
 * event filter before the view handles them.
 */
#include "style/object_id_subset_widget.h"

#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/object_id_card_delegate.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_model.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QLabel>
#include <QVBoxLayout>

ObjectIdSubsetWidget::ObjectIdSubsetWidget(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent)
    : QWidget(parent)
    , m_includedModel(new ObjectIdSubsetModel(subset, nameLookup, ObjectIdSubsetModel::Included, this))
    , m_excludedModel(new ObjectIdSubsetModel(subset, nameLookup, ObjectIdSubsetModel::Excluded, this))
    , m_delegate(new ObjectIdCardDelegate(this))
{
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_includedTitle = new QLabel(column);
    m_includedView = makeView(m_includedModel, column);
    m_includedView->setSelectionMode(QAbstractItemView::SingleSelection);
    // InternalMove takes only drags that began in this view, and the default move action makes a
    // plain drag reorder rather than copy.
    m_includedView->setDragDropMode(QAbstractItemView::InternalMove);
    m_includedView->setDefaultDropAction(Qt::MoveAction);
    m_includedView->setDropIndicatorShown(true);
    m_includedView->viewport()->installEventFilter(this);
    m_excludedTitle = new QLabel(column);
    m_excludedView = makeView(m_excludedModel, column);
    m_excludedView->setSelectionMode(QAbstractItemView::NoSelection);
    columnLayout->addWidget(m_includedTitle);
    columnLayout->addWidget(m_includedView);
    columnLayout->addWidget(m_excludedTitle);
    columnLayout->addWidget(m_excludedView);
    // The stretch takes the height left over, so short lists stay at the top instead of spreading
    // out.
    columnLayout->addStretch(1);

    m_scrollArea = new SemiScrollArea(Qt::Vertical, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAutoScrollEnabled(true);
    m_scrollArea->setWidget(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    // Watching resets is enough for the titles: reordering chosen rows leaves both row counts as
    // they were. The direct call below sets the titles before any reset arrives.
    for (ObjectIdSubsetModel* model : {m_includedModel, m_excludedModel})
        connect(model, &QAbstractItemModel::modelReset, this, &ObjectIdSubsetWidget::updateTitles);
    updateTitles();
}

ObjectIdSubsetWidget::~ObjectIdSubsetWidget() = default;

// The delegate must exist before this runs. A view does not take ownership of its delegate, so
// both can share the one this widget owns.
ObjectIdCardListView* ObjectIdSubsetWidget::makeView(ObjectIdSubsetModel* model, QWidget* column)
{
    auto* view = new ObjectIdCardListView(column);
    view->setItemDelegate(m_delegate);
    view->setModel(model);
    // The lists are drawn on the column's background, as the cards outside
    // the subset are.
    view->viewport()->setAutoFillBackground(false);
    view->setAutoFillBackground(false);
    return view;
}

void ObjectIdSubsetWidget::setIncludedTitle(const QString& text)
{
    m_includedTitle->setText(text);
}

void ObjectIdSubsetWidget::setExcludedTitle(const QString& text)
{
    m_excludedTitle->setText(text);
}

void ObjectIdSubsetWidget::scrollToTop()
{
    // The point lies just above the column's first pixel, so bringing it into view means scrolling
    // to the very start.
    m_scrollArea->ensureVisible(0, -1);
}

// A title shows only while its list has rows: with all of three candidates chosen, the second
// title is hidden.
void ObjectIdSubsetWidget::updateTitles()
{
    m_includedTitle->setVisible(m_includedModel->rowCount() > 0);
    m_excludedTitle->setVisible(m_excludedModel->rowCount() > 0);
}

void ObjectIdSubsetWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_delegate->loadIcons();
    QWidget::changeEvent(event);
}

bool ObjectIdSubsetWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A drag over the chosen cards goes to their view, not to the column:
    // the column is told of it too, so that the scroll area scrolls while
    // the drag nears its ends.
    if (watched == m_includedView->viewport()) {
        QWidget* column = m_scrollArea->widget();
        if (event->type() == QEvent::DragMove) {
            const auto* move = static_cast<QDragMoveEvent*>(event);
            // The event's position counts from the viewport's corner, while the column expects its
            // own coordinates: with the viewport at (0, 30) in the column, (10, 5) becomes (10,
            // 35).
            const QPoint at = m_includedView->viewport()->mapTo(column, move->position().toPoint());
            QDragMoveEvent copy(at, move->possibleActions(), move->mimeData(), move->buttons(), move->modifiers());
            QCoreApplication::sendEvent(column, &copy);
        } else if (event->type() == QEvent::DragLeave || event->type() == QEvent::Drop) {
            // A drop is passed on as a leave: for the column the drag is over, and the drop itself
            // stays with the view.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(column, &leave);
        }
    }
    // The original event is not consumed here, so the view still does the reordering.
    return QWidget::eventFilter(watched, event);
}
