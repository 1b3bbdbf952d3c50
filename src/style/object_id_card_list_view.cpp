/*
 * Keeps the view's fixed height equal to the height of its rows, recomputing it when the model is
 * set, reset, or gains or loses rows, and when the style or font changes. startDrag publishes the
 * dragged row in m_draggedIndex for as long as the drag runs.
 */
#include "style/object_id_card_list_view.h"

#include <QEvent>
#include <QScopeGuard>

ObjectIdCardListView::ObjectIdCardListView(QWidget* parent)
    : DragOnFirstMove<QListView>(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
    // Cards take no focus: a row is moved by its action or by dragging.
    setFocusPolicy(Qt::NoFocus);
}

ObjectIdCardListView::~ObjectIdCardListView() = default;

void ObjectIdCardListView::setModel(QAbstractItemModel* newModel)
{
    // Without this a replaced model would go on resizing the view.
    for (const QMetaObject::Connection& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QListView::setModel(newModel);
    if (newModel) {
        const auto fit = [this] { fitHeight(); };
        m_modelConnections = {connect(newModel, &QAbstractItemModel::modelReset, this, fit),
                              connect(newModel, &QAbstractItemModel::rowsInserted, this, fit),
                              connect(newModel, &QAbstractItemModel::rowsRemoved, this, fit)};
    }
    fitHeight();
}

void ObjectIdCardListView::fitHeight()
{
    // With 5 rows and a first row 40 pixels high, a frameless view becomes 200 pixels high; no
    // model or no rows gives 0.
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int rowHeight = rows > 0 ? sizeHintForRow(0) : 0;
    setFixedHeight(rows * rowHeight + 2 * frameWidth());
}

void ObjectIdCardListView::startDrag(Qt::DropActions supportedActions)
{
    m_draggedIndex = currentIndex();
    viewport()->update();
    // QListView::startDrag returns only when the drag is over, so the guard clears the row and
    // repaints then, however it ended.
    const auto finished = qScopeGuard([this] {
        m_draggedIndex = QPersistentModelIndex();
        viewport()->update();
    });
    QListView::startDrag(supportedActions);
}

void ObjectIdCardListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitHeight();
}
