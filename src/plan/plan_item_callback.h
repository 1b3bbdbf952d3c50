#pragma once

// A plan item callback that runs a function on the destroyed item; the
// painters' preview items use one whose function does nothing.

#include "plan/abstract_plan_item_callback.h"

#include <utility>

template <class Item, class F>
class PlanItemCallback : public AbstractPlanItemCallback<Item>
{
public:
    explicit PlanItemCallback(F function) : m_function(std::move(function)) {}
    void itemDestroyed(const Item* item) override { m_function(item); }

private:
    F m_function;
};

// The callback of items no store holds.
template <class Item>
AbstractPlanItemCallback<Item>& unownedPlanItemCallback()
{
    static PlanItemCallback<Item, void (*)(const Item*)> callback([](const Item*) {});
    return callback;
}
