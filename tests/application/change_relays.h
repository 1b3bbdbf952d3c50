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

struct ChangeRelays
{
    // The array's committed change sets, as typed changes.
    template <class T>
    void follow(Archive::DatabaseId db, std::function<void(const Archive::ArrayChange<T>&)> service)
    {
        followArray(T::_getArrayId(), db,
                    [service](const Archive::ArrayChangeSignal& signal) { service(Archive::ArrayChange<T>(signal)); });
    }
    void followArray(Archive::ArrayId array, Archive::DatabaseId db,
                     std::function<void(const Archive::ArrayChangeSignal&)> service)
    {
        arrays.push_back(std::make_unique<Archive::ArrayTransponder>(array, db));
        arrays.back()->callback = std::move(service);
    }
    void followObject(Archive::ArrayId array, Archive::ObjectId id, Archive::DatabaseId db,
                      std::function<void(const Archive::ObjectChangeSignal&)> service)
    {
        objects.push_back(std::make_unique<Archive::ObjectTransponder>(array, id, db));
        objects.back()->callback = std::move(service);
    }
    void clear()
    {
        arrays.clear();
        objects.clear();
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> arrays;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> objects;
};

} // namespace AppTest
