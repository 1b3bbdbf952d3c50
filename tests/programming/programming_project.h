/*
 * Gives each test its own database: SetUp creates it, makes it current and opens it in a temporary
 * folder, and TearDown cleans it up before that folder object is destroyed. The static helpers
 * pass no database id, so they rely on the current database. Those for a particular model type
 * build the object in memory and store it under the caller's id in a transaction of their own.
 * Order matters: a fixture is initialised from a model id, so that model has to be added first.
 */
#pragma once

// A real project database on disk in a temporary folder, with helpers that
// add fixtures, groups, spaces, pixel matrices, controllers and timelines in
// committed edit transactions, and run the usage tracker's activation.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/timeline.h"
#include "model/register_project_model_types.h"
#include "programming_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ProgrammingTest {

class Project : public ::testing::Test
{
protected:
    // Runs once per suite, ahead of the first SetUp, so the types are registered before a database
    // is created.
    static void SetUpTestSuite() { Tarnel::registerProjectModelTypes(); }

    void SetUp() override
    {
        db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        // The database folder of a working folder, as a saved package takes it.
        open.path = folder.file("archive.tarn");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    // The commit comes only after work returns, so an exception skips it. A failed ASSERT inside
    // the lambda merely returns from the lambda, and the commit still happens.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }
    template <class T>
    static void add(Archive::ObjectId id, std::shared_ptr<T> object)
    {
        // The array is chosen by T, so the same id can serve different types: a timeline and a
        // cuelist can both be stored under id 1.
        edit([&] { Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(object)); });
    }

    static void addModel(Archive::ObjectId id, const std::vector<FixtureModelElement>& elements)
    {
        auto model = std::make_shared<FixtureModel>();
        for (const FixtureModelElement& element : elements)
            model->addElement(element);
        add(id, model);
    }
    // The fixture's element ids.
    static std::vector<std::uint32_t> addFixture(Archive::ObjectId id, Archive::ObjectId modelId,
                                                 const std::function<void(Fixture&)>& adjust = {})
    {
        auto fixture = std::make_shared<Fixture>();
        edit([&] {
            fixture->setObjectId(id);
            // A failed initialisation fails the test but does not stop it; the fixture is stored
            // all the same.
            EXPECT_TRUE(fixture->initialiseFromModel(modelId));
            fixture->setUserNumber(id);
            // Runs after the model and user number are set, so adjust can override them, and
            // before the object is stored.
            if (adjust)
                adjust(*fixture);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        });
        return fixture->getElementIds();
    }
    static void addGroup(Archive::ObjectId id, const std::vector<FixOrGroupKey>& members,
                         const std::function<void(Group&)>& adjust = {})
    {
        auto group = std::make_shared<Group>();
        for (const FixOrGroupKey& member : members)
            group->insertKey(member);
        // Here adjust runs before add opens its transaction, whereas in addFixture it runs inside
        // one.
        if (adjust)
            adjust(*group);
        add(id, group);
    }
    static void addSpace(Archive::ObjectId id, std::uint32_t parent)
    {
        auto space = std::make_shared<Space>();
        space->setLocation(SpaceLocation{parent, {}});
        add(id, space);
    }
    static void placeFixture(Archive::ObjectId instanceId, std::uint32_t fixture, std::uint32_t space)
    {
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation{space, {}});
        add(instanceId, instance);
    }
    // Fixture elements placed one per cell, row by row.
    static void addPixelMatrix(Archive::ObjectId id, int width, int height,
                               const std::vector<std::pair<std::uint32_t, std::uint32_t>>& fixtureElements)
    {
        auto matrix = std::make_shared<PixelMatrix>();
        edit([&] {
            matrix->setSize(QSize(width, height));
            DatabasePixelMatrixContext context;
            for (std::size_t i = 0; i < fixtureElements.size(); ++i) {
                // The index runs along a row first: with width 3, entry 4 lands at column 1, row
                // 1. Width must be above zero, and the list should hold at most width times height
                // entries, or cells fall below the last row.
                const QPoint cell(static_cast<int>(i) % width, static_cast<int>(i) / width);
                matrix->addFixture(PixmatFixtureInfo({fixtureElements[i].first, fixtureElements[i].second}, cell),
                                   context);
            }
            Archive::addObject(PixelMatrix::_getArrayId(), id, Archive::PointerBase(matrix));
        });
    }
    static void addController(Archive::ObjectId id, std::uint8_t modelType)
    {
        auto controller = std::make_shared<Controller>();
        controller->setModelType(modelType);
        add(id, controller);
    }
    static void activateTracker()
    {
        edit([] { UsageTracker::activateProject(); });
    }

    TestSupport::TempDir folder;
    Archive::DatabaseId db = 0;
};

} // namespace ProgrammingTest
