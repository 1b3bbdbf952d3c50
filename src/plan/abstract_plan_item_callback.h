#pragma once

// How a plan item tells the store that maps its id that it is going away:
// every item calls its store's callback first thing in its destructor, so
// an item deleted by someone else (the graphics scene, a parent item) never
// leaves a dangling pointer in the store.

template <class Item>
class AbstractPlanItemCallback
{
public:
    virtual ~AbstractPlanItemCallback() = default;
    virtual void itemDestroyed(const Item* item) = 0;
};
