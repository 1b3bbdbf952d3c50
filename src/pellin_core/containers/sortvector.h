#pragma once

// An indexed intrusive list: polymorphic heap elements owned by the container,
// found by a small integer id in constant time through a slot table, and kept
// in ascending id order by a doubly linked list threaded through the elements
// themselves, so iteration never has to skip empty slots.

#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Pellin {

// The links of one list position. The container's head is a bare hook; every
// other hook is an element.
struct sortvector_hook
{
    sortvector_hook* next = nullptr;
    sortvector_hook* prev = nullptr;

    bool isLinked() const { return next != nullptr; }
};

// The base of every element of a poly_list.
class sortvector_el : private sortvector_hook
{
public:
    sortvector_el() = default;
    // A copy keeps the id but belongs to no list.
    sortvector_el(const sortvector_el& other) : sortvector_hook(), m_id(other.m_id) {}
    sortvector_el& operator=(const sortvector_el& other)
    {
        m_id = other.m_id;
        return *this;
    }
    virtual ~sortvector_el() = default;

    // List order: ascending id.
    virtual bool lessThan(const sortvector_el& other) const { return m_id < other.m_id; }
    // A new element with the same id and contents, in no list.
    virtual std::unique_ptr<sortvector_el> clone() const = 0;

    std::uint16_t getId() const { return m_id; }
    bool isInList() const { return isLinked(); }

private:
    template <class T>
    friend class poly_list;

    static sortvector_el* fromHook(sortvector_hook* hook) { return static_cast<sortvector_el*>(hook); }
    static const sortvector_el* fromHook(const sortvector_hook* hook)
    {
        return static_cast<const sortvector_el*>(hook);
    }
    sortvector_hook* hook() { return this; }

    std::uint16_t m_id = 0;
};

// The container. T derives from sortvector_el; its clone returns a T.
template <class T>
class poly_list
{
public:
    template <class Value, class Hook>
    class basic_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        basic_iterator() = default;
        explicit basic_iterator(Hook* hook) : m_hook(hook) {}
        // A mutable iterator converts to a constant one.
        template <class V2, class H2>
        basic_iterator(const basic_iterator<V2, H2>& other) : m_hook(other.hook())
        {
        }

        reference operator*() const { return *get(); }
        pointer operator->() const { return get(); }
        basic_iterator& operator++()
        {
            m_hook = m_hook->next;
            return *this;
        }
        basic_iterator operator++(int)
        {
            basic_iterator old = *this;
            ++*this;
            return old;
        }
        basic_iterator& operator--()
        {
            m_hook = m_hook->prev;
            return *this;
        }
        basic_iterator operator--(int)
        {
            basic_iterator old = *this;
            --*this;
            return old;
        }
        template <class V2, class H2>
        bool operator==(const basic_iterator<V2, H2>& other) const
        {
            return m_hook == other.hook();
        }

        Hook* hook() const { return m_hook; }

    private:
        pointer get() const { return static_cast<pointer>(sortvector_el::fromHook(m_hook)); }

        Hook* m_hook = nullptr;
    };

    using iterator = basic_iterator<T, sortvector_hook>;
    using const_iterator = basic_iterator<const T, const sortvector_hook>;

    // `initialSlots` empty slots; the table never grows beyond `maxSlots` and
    // grows by `growthStep` slots at a time.
    poly_list(std::uint32_t initialSlots, std::uint32_t maxSlots, std::uint32_t growthStep)
        : m_slots(std::min(initialSlots, maxSlots), nullptr)
        , m_maxSlots(maxSlots)
        , m_growthStep(growthStep)
    {
        resetHead();
    }

    poly_list(const poly_list& other)
        : m_slots(other.m_slots.size(), nullptr)
        , m_maxSlots(other.m_maxSlots)
        , m_growthStep(other.m_growthStep)
        , m_highestId(other.m_highestId)
    {
        resetHead();
        // m_firstFree stays 0: a lower bound is all the search needs.
        for (const T& element : other) {
            std::unique_ptr<sortvector_el> copy = element.clone();
            linkBefore(&m_head, copy->hook());
            sortvector_el* raw = copy.release();
            m_slots[raw->m_id] = static_cast<T*>(raw);
            ++m_count;
        }
    }

    poly_list& operator=(const poly_list& other)
    {
        if (this != &other) {
            poly_list copy(other);
            swap(copy);
        }
        return *this;
    }

    ~poly_list() { erase(begin(), end()); }

    void swap(poly_list& other) noexcept
    {
        // The heads are addresses inside the containers, so the end links move over by hand.
        std::swap(m_slots, other.m_slots);
        std::swap(m_count, other.m_count);
        std::swap(m_maxSlots, other.m_maxSlots);
        std::swap(m_growthStep, other.m_growthStep);
        std::swap(m_highestId, other.m_highestId);
        std::swap(m_firstFree, other.m_firstFree);
        std::swap(m_head, other.m_head);
        fixHead();
        other.fixHead();
    }

    // Takes over the element under the requested id (-1: the lowest free
    // slot) and returns the id, or returns -1 and leaves the element with the
    // caller when the slot is taken or the table cannot grow to it.
    int insert(std::unique_ptr<T>& element, int requestedId = -1)
    {
        if (!element || element->isInList())
            return -1;
        std::uint32_t id = 0;
        if (requestedId == -1) {
            if (!findFreeSlot(m_firstFree, id)) {
                const std::size_t oldSize = m_slots.size();
                grow(std::min<std::size_t>(oldSize + m_growthStep, m_maxSlots));
                if (!findFreeSlot(oldSize, id))
                    return -1;
            }
            // Every slot the search passed over is taken, and now this one.
            m_firstFree = id + 1;
        } else {
            if (requestedId < 0)
                return -1;
            id = static_cast<std::uint32_t>(requestedId);
            const std::size_t size = m_slots.size();
            if (id >= size && m_growthStep != 0) {
                const std::uint64_t steps = (id - size) / m_growthStep + 1;
                grow(static_cast<std::size_t>(std::min<std::uint64_t>(size + steps * m_growthStep, m_maxSlots)));
            }
            if (id >= m_slots.size() || m_slots[id] != nullptr)
                return -1;
        }

        T* raw = element.release();
        raw->m_id = static_cast<std::uint16_t>(id);
        // From the back: the new element goes after the last element smaller than it.
        sortvector_hook* position = &m_head;
        while (position->prev != &m_head && !sortvector_el::fromHook(position->prev)->lessThan(*raw))
            position = position->prev;
        linkBefore(position, raw->hook());
        ++m_count;
        m_slots[id] = raw;
        if (static_cast<int>(id) > m_highestId)
            m_highestId = static_cast<int>(id);
        return static_cast<int>(id);
    }

    bool exists(std::uint32_t id) const { return id < m_slots.size() && m_slots[id] != nullptr; }

    T& at(std::uint32_t id)
    {
        checkSlot(id);
        return *m_slots[id];
    }
    const T& at(std::uint32_t id) const
    {
        checkSlot(id);
        return *m_slots[id];
    }
    // Null for an empty slot or an id beyond the table.
    T* find(std::uint32_t id) { return exists(id) ? m_slots[id] : nullptr; }
    const T* find(std::uint32_t id) const { return exists(id) ? m_slots[id] : nullptr; }

    // Destroys the element and returns the position that followed it.
    iterator erase(iterator it)
    {
        if (it.hook() == nullptr || it.hook() == &m_head)
            throw std::logic_error("poly_list iterator invalid");
        sortvector_el* element = sortvector_el::fromHook(it.hook());
        if (!exists(element->m_id))
            ::assertionFailed("Assert: 'exists(it->getId())' is FALSE", __LINE__, __FILE__);
        if (!element->isInList())
            throw std::logic_error("poly_list iterator invalid");
        sortvector_hook* following = element->hook()->next;
        releaseSlot(element->m_id);
        unlink(element->hook());
        delete element;
        return iterator(following);
    }

    void erase(std::uint32_t id)
    {
        if (!exists(id))
            ::assertionFailed("Assert: 'exists(id)' is FALSE", __LINE__, __FILE__);
        T* element = m_slots[id];
        if (!element->isInList())
            throw std::logic_error("poly_list unlink failed as object not in list");
        unlink(element->hook());
        releaseSlot(id);
        delete element;
    }

    // Destroys the elements from first up to, not including, last.
    iterator erase(iterator first, iterator last)
    {
        sortvector_hook* hook = first.hook();
        while (hook != last.hook()) {
            if (hook == nullptr || hook == &m_head)
                throw std::logic_error("poly_list iterator invalid");
            sortvector_hook* following = hook->next;
            sortvector_el* element = sortvector_el::fromHook(hook);
            if (exists(element->m_id) && m_slots[element->m_id] == element)
                releaseSlot(element->m_id);
            unlink(hook);
            delete element;
            hook = following;
        }
        return iterator(hook);
    }

    iterator begin() { return iterator(m_head.next); }
    iterator end() { return iterator(&m_head); }
    const_iterator begin() const { return const_iterator(m_head.next); }
    const_iterator end() const { return const_iterator(&m_head); }

    std::uint32_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(m_slots.size()); }
    std::uint32_t maxSlots() const { return m_maxSlots; }
    std::uint32_t growthStep() const { return m_growthStep; }
    // The largest id in use, -1 when empty.
    int highestId() const { return m_highestId; }

private:
    void resetHead()
    {
        m_head.next = &m_head;
        m_head.prev = &m_head;
    }

    // After the head's links were copied from another container.
    void fixHead()
    {
        if (m_count == 0) {
            resetHead();
            return;
        }
        m_head.next->prev = &m_head;
        m_head.prev->next = &m_head;
    }

    static void linkBefore(sortvector_hook* position, sortvector_hook* hook)
    {
        hook->next = position;
        hook->prev = position->prev;
        position->prev->next = hook;
        position->prev = hook;
    }

    void unlink(sortvector_hook* hook)
    {
        hook->prev->next = hook->next;
        hook->next->prev = hook->prev;
        hook->next = nullptr;
        hook->prev = nullptr;
        --m_count;
    }

    // Nulls the slot and, for the highest id, finds the next highest in use.
    void releaseSlot(std::uint32_t id)
    {
        m_slots[id] = nullptr;
        m_firstFree = std::min<std::size_t>(m_firstFree, id);
        if (static_cast<int>(id) == m_highestId) {
            int below = m_highestId - 1;
            while (below >= 0 && m_slots[static_cast<std::size_t>(below)] == nullptr)
                --below;
            m_highestId = below;
        }
    }

    bool findFreeSlot(std::size_t from, std::uint32_t& id) const
    {
        for (std::size_t i = from; i < m_slots.size(); ++i) {
            if (m_slots[i] == nullptr) {
                id = static_cast<std::uint32_t>(i);
                return true;
            }
        }
        return false;
    }

    void grow(std::size_t newSize)
    {
        if (newSize > m_slots.size())
            m_slots.resize(newSize, nullptr);
    }

    void checkSlot(std::uint32_t id) const
    {
        if (id >= m_slots.size() || m_slots[id] == nullptr)
            ::assertionFailed("Assert: 'vector[id] != nullptr' is FALSE", __LINE__, __FILE__);
    }

    std::vector<T*> m_slots;
    sortvector_hook m_head;
    std::uint32_t m_count = 0;
    std::uint32_t m_maxSlots = 0;
    std::uint32_t m_growthStep = 0;
    int m_highestId = -1;
    // Every slot below it is taken, so the search for the lowest free slot
    // starts there: filling a table one element after another stays linear
    // instead of scanning the taken slots again for each new element.
    std::size_t m_firstFree = 0;
};

} // namespace Pellin
