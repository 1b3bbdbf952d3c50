#pragma once

// What a ReorderableWidgetContainer knows of the widgets it can drag: each
// remembers the container that lists it, and forgets it when that container
// goes first. ReorderableWidget is one; the container knows no more of it,
// so the two do not include each other.

class ReorderableWidgetContainer;

class ReorderableItem
{
public:
    // The container now lists the item.
    virtual void setListingContainer(ReorderableWidgetContainer* container) = 0;
    // The container is being destroyed: an item it lists stops calling it.
    virtual void forgetContainer(const ReorderableWidgetContainer* container) = 0;

protected:
    ReorderableItem() = default;
    ~ReorderableItem() = default;
    ReorderableItem(const ReorderableItem&) = delete;
    ReorderableItem& operator=(const ReorderableItem&) = delete;
};
