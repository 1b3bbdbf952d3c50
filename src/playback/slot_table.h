#pragma once

// Objects by id with a list beside: constant-time lookup through a slot per
// id, compact iteration in insertion order through the list. Filling an
// occupied slot replaces the object at its place in the list; removal keeps
// the order of the rest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class SlotTable
{
public:
    explicit SlotTable(std::size_t count) : m_slots(count, nullptr) {}

    std::size_t slotCount() const { return m_slots.size(); }
    bool fits(std::uint64_t id) const { return id < m_slots.size(); }

    T* get(std::uint64_t id) const { return fits(id) ? m_slots[id] : nullptr; }
    const std::vector<std::unique_ptr<T>>& list() const { return m_list; }

    // The id must fit.
    T* put(std::uint64_t id, std::unique_ptr<T> object)
    {
        T* raw = object.get();
        if (T* old = m_slots[id]) {
            auto it = std::find_if(m_list.begin(), m_list.end(), [old](const auto& p) { return p.get() == old; });
            *it = std::move(object);
        } else {
            m_list.push_back(std::move(object));
        }
        m_slots[id] = raw;
        return raw;
    }

    void remove(std::uint64_t id) { take(id); }

    // Out of its slot and the list, to the caller; null for an empty slot.
    std::unique_ptr<T> take(std::uint64_t id)
    {
        T* old = get(id);
        if (!old)
            return nullptr;
        auto it = std::find_if(m_list.begin(), m_list.end(), [old](const auto& p) { return p.get() == old; });
        std::unique_ptr<T> object = std::move(*it);
        m_list.erase(it);
        m_slots[id] = nullptr;
        return object;
    }

    void clear()
    {
        m_list.clear();
        std::fill(m_slots.begin(), m_slots.end(), nullptr);
    }

private:
    std::vector<T*> m_slots;
    std::vector<std::unique_ptr<T>> m_list;
};
