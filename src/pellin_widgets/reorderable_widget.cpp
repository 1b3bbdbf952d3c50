/*
 * Keeps a widget's link to its container in step with that container's layout. The constructor and
 * setContainer() join a list through the container's insertWidget(), which calls back
 * setListingContainer(). Leaving takes the widget off the layout and removes the container's event
 * filter, so its mouse events no longer start drags there. A widget destroyed while listed reports
 * itself through the container's widgetRemoved signal.
 */
#include "pellin_widgets/reorderable_widget.h"

#include "pellin_widgets/reorderable_widget_container.h"

#include <QBoxLayout>
#include <QEnterEvent>

ReorderableWidget::ReorderableWidget(ReorderableWidgetContainer* container)
    : QWidget(container)
    , m_container(container)
{
    if (container)
        container->addWidget(this);
}

ReorderableWidgetContainer* ReorderableWidget::container() const
{
    return m_container.data();
}

ReorderableWidget::~ReorderableWidget()
{
    ReorderableWidgetContainer* container = m_container.data();
    if (!container || container->isDestroying())
        return;
    // A dragged widget is off the layout, so indexOf() would give -1; the container reports the
    // index stored at the press instead.
    if (this == container->m_draggedWidget.data()) {
        container->forgetDraggedWidget(this);
        return;
    }
    const int position = container->indexOf(this);
    if (position >= 0)
        emit container->widgetRemoved(position, this);
}

void ReorderableWidget::setContainer(ReorderableWidgetContainer* container, int index)
{
    if (ReorderableWidgetContainer* old = m_container.data()) {
        old->m_layout->removeWidget(this);
        removeEventFilter(old);
    }
    // Changing the parent hides the widget, hence the show() once it is listed again.
    setParent(container);
    m_container = container;
    if (container) {
        container->insertWidget(this, index);
        show();
    }
}

void ReorderableWidget::removeFromContainer()
{
    setParent(nullptr);
    if (ReorderableWidgetContainer* old = m_container.data()) {
        old->m_layout->removeWidget(this);
        removeEventFilter(old);
    }
    m_container = nullptr;
}

// Gives -1 for the dragged widget too, which has no layout item until it is released.
int ReorderableWidget::index() const
{
    const ReorderableWidgetContainer* container = m_container.data();
    if (!container || container->isDestroying())
        return -1;
    return container->indexOf(this);
}

bool ReorderableWidget::isContainerDragging() const
{
    const ReorderableWidgetContainer* container = m_container.data();
    return container && container->isDragging();
}

void ReorderableWidget::setListingContainer(ReorderableWidgetContainer* container)
{
    m_container = container;
}

void ReorderableWidget::forgetContainer(const ReorderableWidgetContainer* container)
{
    if (m_container.data() == container)
        m_container = nullptr;
}

void ReorderableWidget::enterEvent(QEnterEvent* event)
{
    setCursor(Qt::OpenHandCursor);
    QWidget::enterEvent(event);
}

void ReorderableWidget::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}
