#pragma once

// A widget that the user can drag to another place in its
// ReorderableWidgetContainer. It shows the open hand under the pointer, and
// the list reports it when it is destroyed while still listed.

#include "pellin_widgets/reorderable_item.h"

#include <QPointer>
#include <QWidget>

class ReorderableWidgetContainer;

class ReorderableWidget : public QWidget, public ReorderableItem
{
public:
    // Appends itself to the container's list (none for null).
    explicit ReorderableWidget(ReorderableWidgetContainer* container);
    ~ReorderableWidget() override;

    // Out of line: the container is incomplete here.
    ReorderableWidgetContainer* container() const;
    // Leaves the current list and joins this one at min(index, count); a
    // negative index appends.
    void setContainer(ReorderableWidgetContainer* container, int index = -1);
    // Leaves the list and loses its parent.
    void removeFromContainer();
    // The position in the list, or -1.
    int index() const;
    bool isContainerDragging() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setListingContainer(ReorderableWidgetContainer* container) override;
    void forgetContainer(const ReorderableWidgetContainer* container) override;

    QPointer<ReorderableWidgetContainer> m_container;
};
