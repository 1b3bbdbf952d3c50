#pragma once

// A project's commits handed straight to the class under test, as the
// engine's change handlers would hand them, without the engine: one
// transponder per followed array or object, kept until `clear` (before the
// project closes, as the shell removes its handlers before deactivation).

#include "archive/array_change.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"

#include <functional>
#include <memory>
#include <vector>

namespace AppTest {

class ChangeRelays
{
public:
    explicit ChangeRelays(Archive::DatabaseId db = 0)
        : m_db(db)
    {
    }

    // The array's committed change sets, as typed changes.
    template <class T>
    void follow(std::function<void(const Archive::ArrayChange<T>&)> service)
    {
        followArray(T::_getArrayId(),
                    [service](const Archive::ArrayChangeSignal& signal) { service(Archive::ArrayChange<T>(signal)); });
    }
    void followArray(Archive::ArrayId array, std::function<void(const Archive::ArrayChangeSignal&)> service)
    {
        m_arrays.push_back(std::make_unique<Archive::ArrayTransponder>(array, m_db));
        m_arrays.back()->callback = std::move(service);
    }
    void followObject(Archive::ArrayId array, Archive::ObjectId id,
                      std::function<void(const Archive::ObjectChangeSignal&)> service)
    {
        m_objects.push_back(std::make_unique<Archive::ObjectTransponder>(array, id, m_db));
        m_objects.back()->callback = std::move(service);
    }
    void clear()
    {
        m_arrays.clear();
        m_objects.clear();
    }

private:
    Archive::DatabaseId m_db;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrays;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_objects;
};

} // namespace AppTest
