#pragma once

// The active objects of one kind (timers, stopwatches, alarms) that the
// runtime's refresh steps. Their steps call script handlers, which may start,
// stop or drop any object meanwhile: a step walks a copy that holds each
// object alive, and skips one that left before its turn.

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

template <class T>
class IoMClockRegistry
{
public:
    void add(T* object) { m_objects.insert(object); }
    void remove(T* object) { m_objects.erase(object); }
    bool contains(T* object) const { return m_objects.contains(object); }
    std::size_t size() const { return m_objects.size(); }

protected:
    template <class Step>
    void forEachRegistered(Step step)
    {
        std::vector<std::shared_ptr<T>> held;
        held.reserve(m_objects.size());
        for (T* object : m_objects)
            if (auto shared = object->weak_from_this().lock())
                held.push_back(std::move(shared));
        for (const std::shared_ptr<T>& object : held)
            if (contains(object.get()))
                step(*object);
    }

private:
    std::set<T*> m_objects;
};
