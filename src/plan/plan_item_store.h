#pragma once

// The map from object ids to the plan items that show them, one store per
// kind of object on the plan. The items belong to the graphics scene; a store
// creates them, deletes them on request, learns through its callback when
// someone else deletes one (the entry then holds null until removed) and
// applies a visibility mask to them. A store must outlive its items' links:
// the plan scene clears its stores before it goes.

#include "pellin_core/id_set.h"
#include "plan/plan_item_callback.h"
#include "plan/plan_item_mask.h"

#include <QObject>

#include <map>
#include <memory>
#include <vector>

template <class Object, class Item>
class PlanItemStore : public QObject
{
public:
    PlanItemStore() : m_callback(std::make_unique<PlanItemCallback<Item, Forget>>(Forget{this})) {}
    ~PlanItemStore() override = default;

    // Whether the store holds plan items; every store does.
    virtual bool holdsPlanItems() const { return true; }

    AbstractPlanItemCallback<Item>* callback() const { return m_callback.get(); }
    const std::map<int, Item*>& entries() const { return m_items; }

    Item* item(int id) const
    {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : found->second;
    }

    // Ascending ids; an entry whose item went elsewhere gives null.
    std::vector<Item*> items(const Pellin::Bitvector& ids) const
    {
        std::vector<Item*> result;
        if (ids.none())
            return result;
        for (const auto& [id, item] : m_items)
            if (Pellin::safeBitvectorTest(ids, std::uint32_t(id)))
                result.push_back(item);
        return result;
    }

    void removeItem(int id)
    {
        const auto found = m_items.find(id);
        if (found == m_items.end())
            return;
        delete found->second; // its callback nulls the entry
        m_items.erase(id);
    }

    void setMask(PlanItemMask* mask)
    {
        if (mask == m_mask)
            return;
        if (m_mask)
            QObject::disconnect(m_mask, nullptr, this, nullptr);
        m_mask = mask;
        if (!m_mask)
            return;
        applyMaskToAllItems();
        QObject::connect(m_mask, &PlanItemMask::maskChanged, this, [this] { applyMaskToAllItems(); });
        QObject::connect(m_mask, &QObject::destroyed, this, [this] { m_mask = nullptr; });
    }
    PlanItemMask* mask() const { return m_mask; }

    void applyMaskToAllItems()
    {
        for (const auto& [id, item] : m_items)
            if (item)
                item->setVisible(isVisible(id));
    }

    virtual void clear()
    {
        for (auto& entry : m_items)
            delete entry.second;
        m_items.clear();
    }

protected:
    bool isVisible(int id) const { return !m_mask || m_mask->isItemVisible(id); }

    // Enters a new item under its id and gives it the mask's visibility.
    Item* enter(int id, Item* item)
    {
        m_items[id] = item;
        item->setVisible(isVisible(id));
        return item;
    }

    std::map<int, Item*> m_items;

private:
    // Forgets a destroyed item; an entry that already holds a newer item of
    // the same id keeps it.
    struct Forget
    {
        PlanItemStore* store;
        void operator()(const Item* item) const
        {
            const auto found = store->m_items.find(item->storeKey());
            if (found != store->m_items.end() && found->second == item)
                found->second = nullptr;
        }
    };

    std::unique_ptr<AbstractPlanItemCallback<Item>> m_callback;
    PlanItemMask* m_mask = nullptr;
};
