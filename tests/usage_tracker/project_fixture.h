#pragma once

// A real project database (the project's array table) made current, with
// helpers to add model objects and to run the tracker in edit transactions.

#include "appengine/usage_tracker/record_access.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/project_database.h"
#include "model/core/user_object_id.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace UsageTrackerTest {

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // Runs the work in one committed edit transaction.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    static void activate()
    {
        edit([] { UsageTracker::activateProject(); });
    }

    // Adds the object under the id in its own array (committed).
    template <class T>
    static void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        edit([&] { Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object)); });
    }

    // The committed record (null when absent).
    template <class R>
    static Archive::ConstObjectPtr<R> record()
    {
        return UsageTracker::committedRecord<R>();
    }

    Archive::DatabaseId db = 0;
};

} // namespace UsageTrackerTest
