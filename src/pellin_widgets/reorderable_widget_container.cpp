/*
 * Turns mouse events on the listed widgets into reordering, and MIME drags from outside into new
 * widgets. Mouse events arrive through eventFilter(), which hands them to pressWidget(),
 * moveWidget() and releaseWidget(). A mouse drag takes the widget off the layout and puts a
 * placeholder spacer in its stead, while an outside drag moves the end spacer to the target. Both
 * share m_dragging and m_targetIndex, which is -1 without a target, and both must reset them at
 * the end.
 */
#include "pellin_widgets/reorderable_widget_container.h"

#include "pellin_widgets/reorderable_item.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpacerItem>

#include <algorithm>

namespace {

constexpr int EndSpacerExtent = 10;

} // namespace

ReorderableWidgetContainer::ReorderableWidgetContainer(QWidget* parent)
    : QScrollArea(parent)
    , m_listWidget(new QWidget(this))
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, m_listWidget))
{
    setBackgroundRole(QPalette::Base);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    // The stretch must already be there, since the spacer goes in at count() - 1, which is 0 here.
    rebuildEndSpacer();
    setWidget(m_listWidget);
    setWidgetResizable(true);
    m_listWidget->installEventFilter(this);
    // Drags from outside arrive at the viewport; acceptDrops() of the
    // container itself decides whether they are taken.
    viewport()->setAcceptDrops(true);
}

ReorderableWidgetContainer::~ReorderableWidgetContainer()
{
    m_destroying = true;
    // The widgets die with the list after this object is gone: they must not
    // call back into it.
    // (ReorderableWidget has no meta-object of its own, so findChildren cannot
    // pick it out.)
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* item = dynamic_cast<ReorderableItem*>(child))
            item->forgetContainer(this);
    }
    // The layout deletes the items it holds, so only a placeholder outside it is deleted here.
    if (m_placeholder && m_layout->indexOf(m_placeholder) < 0)
        delete m_placeholder;
}

void ReorderableWidgetContainer::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    m_layout->setDirection(isVertical() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    rebuildEndSpacer();
}

void ReorderableWidgetContainer::rebuildEndSpacer()
{
    if (m_endSpacer) {
        m_layout->removeItem(m_endSpacer);
        delete m_endSpacer;
    }
    const int extent = m_layout->spacing() + EndSpacerExtent;
    if (isVertical())
        m_endSpacer = new QSpacerItem(0, extent, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    else
        m_endSpacer = new QSpacerItem(extent, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    m_layout->insertItem(m_layout->count() - 1, m_endSpacer);
}

void ReorderableWidgetContainer::restoreEndSpacer()
{
    m_layout->removeItem(m_endSpacer);
    m_layout->insertItem(m_layout->count() - 1, m_endSpacer);
}

// Three widgets make five layout items, hence 3. A mouse drag keeps the sum, as the placeholder
// stands in for the widget taken off.
int ReorderableWidgetContainer::insertPosition() const
{
    return m_layout->count() - 2;
}

void ReorderableWidgetContainer::addWidget(QWidget* widget)
{
    insertWidget(widget, -1);
}

void ReorderableWidgetContainer::insertWidget(QWidget* widget, int index)
{
    if (!widget)
        return;
    const int last = insertPosition();
    m_layout->insertWidget(index < 0 ? last : std::min(index, last), widget);
    widget->installEventFilter(this);
    if (auto* item = dynamic_cast<ReorderableItem*>(widget))
        item->setListingContainer(this);
}

int ReorderableWidgetContainer::indexOf(const QWidget* widget) const
{
    if (!widget || m_destroying)
        return -1;
    return m_layout->indexOf(widget);
}

QWidget* ReorderableWidgetContainer::widgetAt(int index) const
{
    QLayoutItem* item = m_layout->itemAt(index);
    return item ? item->widget() : nullptr;
}

int ReorderableWidgetContainer::count() const
{
    return m_layout->count() - 2;
}

void ReorderableWidgetContainer::clear()
{
    // Backwards, because takeAt() shifts the items after i. The widgets are off the layout before
    // they are destroyed, so their destructors find no index and emit no widgetRemoved.
    for (int i = m_layout->count() - 1; i >= 0; --i) {
        QWidget* widget = m_layout->itemAt(i)->widget();
        if (!widget)
            continue;
        delete m_layout->takeAt(i);
        widget->deleteLater();
    }
}

bool ReorderableWidgetContainer::acceptsMimeFormat(const QString&) const
{
    return false;
}

bool ReorderableWidgetContainer::canDropMimeData(const QMimeData* data) const
{
    return data && canDropMimeData(data->formats());
}

bool ReorderableWidgetContainer::canDropMimeData(const QStringList& formats) const
{
    if (!acceptDrops())
        return false;
    return std::any_of(formats.begin(), formats.end(),
                       [this](const QString& format) { return acceptsMimeFormat(format); });
}

QWidget* ReorderableWidgetContainer::createWidgetFromMimeData(const QMimeData*)
{
    return nullptr;
}

// One wanted format holding 1 to m_maximumDropSize bytes is enough; at the default, 1048576 bytes
// pass and 1048577 do not. Only dropEvent() asks, so a drag with an empty payload can still open
// the gap and is refused on release.
bool ReorderableWidgetContainer::hasUsablePayload(const QMimeData* data) const
{
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(), [this, data](const QString& format) {
        if (!acceptsMimeFormat(format))
            return false;
        const qsizetype size = data->data(format).size();
        return size > 0 && size <= m_maximumDropSize;
    });
}

// Counts the widgets whose middle the point has reached, which gives an index in a list without
// the gap. With widgets 20 high at 0, 20 and 40, y = 25 is past the middle 9 but not 29, so the
// result is 1.
int ReorderableWidgetContainer::indexAt(const QPoint& point) const
{
    if (m_layout->count() < 2)
        return 0;
    int along = isVertical() ? point.y() : point.x();
    int n = 0;
    // Every item but the stretch. A gap moves the point on by its extent, so
    // items after the gap are compared with the dragged widget's trailing
    // edge.
    for (int i = 0; i < m_layout->count() - 1; ++i) {
        QLayoutItem* item = m_layout->itemAt(i);
        const QRect geometry = item->geometry();
        if (item->spacerItem()) {
            // With a gap of 10 open at index 1, the second widget lies at 30 to 49: 25 + 10 = 35
            // is still before its middle 39, so the target stays 1 and the gap does not jump back
            // and forth.
            along += isVertical() ? geometry.height() : geometry.width();
            continue;
        }
        const int start = isVertical() ? geometry.top() : geometry.left();
        const int end = isVertical() ? geometry.bottom() : geometry.right();
        if (along < (start + end) / 2)
            break;
        ++n;
    }
    return n;
}

bool ReorderableWidgetContainer::eventFilter(QObject* watched, QEvent* event)
{
    // Scroll bars keep their own mouse handling, and the widget type test makes the cast below
    // valid.
    if (watched == horizontalScrollBar() || watched == verticalScrollBar() || !watched->isWidgetType())
        return QScrollArea::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (pressWidget(widget, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        if (moveWidget(widget, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (releaseWidget(widget, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool ReorderableWidgetContainer::pressWidget(QWidget* widget, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Relative to the widget: moveWidget() uses it as the grab offset.
    m_pressPosition = event->position().toPoint();
    if (dynamic_cast<ReorderableItem*>(widget)) {
        m_pressedIndex = indexOf(widget);
        widget->setCursor(Qt::ClosedHandCursor);
    }
    return true;
}

// Starts the drag once the pointer has gone far enough, then places the widget by hand and moves
// the gap. The position is held within the list: for a height of 20 in a list of 100, a wanted y
// of 95 becomes 80 and -5 becomes 0.
bool ReorderableWidgetContainer::moveWidget(QWidget* widget, const QMouseEvent* event)
{
    if (m_pressedIndex == -1)
        return false;
    if (!dynamic_cast<ReorderableItem*>(widget))
        return true;
    // Only the widget being dragged follows the pointer.
    if (m_dragging && widget != m_draggedWidget.data())
        return true;
    const QPoint position = event->position().toPoint();
    if (!m_dragging && (position - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return true;

    // The widget's new top left corner in list coordinates: at y = 20, grabbed at 5 and with the
    // pointer now at 25 inside it, it should go to 20 + 25 - 5 = 40.
    const QPoint wanted = widget->mapTo(m_listWidget, position - m_pressPosition);
    const int target = indexAt(wanted);

    if (!m_dragging) {
        // Still in the layout, the widget would be put back by the next layout pass. It remains a
        // child of the list.
        m_layout->removeWidget(widget);
        widget->raise();
        m_dragging = true;
        m_draggedWidget = widget;
        const int spacing = m_layout->spacing();
        if (isVertical())
            m_placeholder = new QSpacerItem(0, widget->height() + spacing, QSizePolicy::MinimumExpanding,
                                            QSizePolicy::Fixed);
        else
            m_placeholder = new QSpacerItem(widget->width() + spacing, 0, QSizePolicy::Fixed,
                                            QSizePolicy::MinimumExpanding);
    }

    // The widget stays inside the list.
    if (isVertical())
        widget->move(0, std::min(std::max(wanted.y(), 0), m_listWidget->height() - widget->height()));
    else
        widget->move(std::min(std::max(wanted.x(), 0), m_listWidget->width() - widget->width()), 0);

    // The target is -1 when a drag starts, so the first move inserts the placeholder. It comes out
    // before it goes in again because the new index does not count it.
    if (target != m_targetIndex) {
        m_targetIndex = target;
        m_layout->removeItem(m_placeholder);
        m_layout->insertItem(target, m_placeholder);
    }
    return true;
}

bool ReorderableWidgetContainer::releaseWidget(QWidget* widget, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (!dynamic_cast<ReorderableItem*>(widget))
        return true;
    if (m_dragging && widget == m_draggedWidget.data()) {
        m_layout->removeItem(m_placeholder);
        delete m_placeholder;
        m_placeholder = nullptr;
        // With A of A, B, C dragged to the end, the layout holds B and C and the target is 2, so A
        // lands at 2 and the signal carries 0 and 2.
        m_layout->insertWidget(m_targetIndex, widget);
        m_dragging = false;
        m_draggedWidget = nullptr;
        const int from = m_pressedIndex;
        const int to = m_targetIndex;
        m_pressedIndex = -1;
        m_targetIndex = -1;
        widget->setCursor(Qt::OpenHandCursor);
        // Emitted last, so a slot finds the drag over and the list in its new order.
        if (from != to)
            emit widgetReordered(from, to);
        return true;
    }
    m_pressedIndex = -1;
    m_targetIndex = -1;
    widget->setCursor(Qt::OpenHandCursor);
    return true;
}

void ReorderableWidgetContainer::forgetDraggedWidget(const ReorderableWidget* widget)
{
    // Only the widget itself calls this, from its destructor, once it found
    // it is the one dragged.
    const int position = m_pressedIndex;
    if (m_placeholder) {
        m_layout->removeItem(m_placeholder);
        delete m_placeholder;
        m_placeholder = nullptr;
    }
    m_dragging = false;
    m_draggedWidget = nullptr;
    m_pressedIndex = -1;
    m_targetIndex = -1;
    // The index is the one from the press, copied above before the reset.
    if (position >= 0)
        emit widgetRemoved(position, widget);
}

void ReorderableWidgetContainer::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && canDropMimeData(event->mimeData())) {
        dragMoveEvent(event);
        return;
    }
    event->ignore();
}

void ReorderableWidgetContainer::dragMoveEvent(QDragMoveEvent* event)
{
    if (!canDropMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    // Adding the scroll values turns viewport into list coordinates: y = 25 in a list scrolled by
    // 50 is 75.
    const QPoint point = event->position().toPoint()
                         + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int target = indexAt(point);
    m_dragging = true;
    if (target != m_targetIndex) {
        m_targetIndex = target;
        m_layout->removeItem(m_endSpacer);
        m_layout->insertItem(target, m_endSpacer);
    }
    event->accept();
}

void ReorderableWidgetContainer::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_dragging) {
        restoreEndSpacer();
        m_dragging = false;
        m_targetIndex = -1;
    }
    event->accept();
}

void ReorderableWidgetContainer::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    QWidget* created = nullptr;
    if (acceptDrops() && canDropMimeData(data) && hasUsablePayload(data)) {
        // A drop without a drag move before it lands where it was let go.
        int target = m_targetIndex;
        if (target < 0)
            target = indexAt(event->position().toPoint()
                             + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
        created = createWidgetFromMimeData(data);
        if (created) {
            // The list may have shrunk since the last drag move, so the target is limited again.
            const int position = std::clamp(target, 0, insertPosition());
            // At the gap's own index the new widget goes in before the end spacer: A, gap, B
            // becomes A, new, gap, B, until restoreEndSpacer() moves the gap to the end.
            insertWidget(created, position);
            emit widgetDropped(position);
        }
    }
    if (created)
        event->acceptProposedAction();
    else
        event->ignore();
    // No leave event follows a drop, so the gap closes here, whether or not a widget was made.
    if (m_dragging) {
        restoreEndSpacer();
        m_dragging = false;
        m_targetIndex = -1;
    }
}
