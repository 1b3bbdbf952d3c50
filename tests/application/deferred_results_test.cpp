/*
 * Checks how a late result and a notice of added objects reach their receivers, and who keeps the
 * sender alive meanwhile. A promise held by a shared pointer hands out futures, each of which
 * repeats its results and keeps it alive until the last future is gone. A watcher on one array of
 * the project database signals once for a commit that adds objects to it. The database tests need
 * a current database first and make their changes inside an edit that is then committed. Both
 * halves include a receiver that deletes the sender from within its signal.
 */
#include "archive/access.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/register_project_model_types.h"
#include "style/future_variant.h"
#include "style/future_variant_promise.h"
#include "style/object_added_transponder.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DeferredResultsTestFile {

// A future shares ownership of its promise, which takes a shared pointer to begin with. A promise
// on the stack or from a plain new has none, and future() then gives null without throwing. The
// second one is deleted by hand because nothing owns it.
TEST(FutureVariant, APromiseNotOwnedByASharedPointerGivesNoFuture)
{
    FutureVariantPromise onStack;
    FutureVariant* future = nullptr;
    EXPECT_NO_THROW(future = onStack.future());
    EXPECT_EQ(future, nullptr);
    auto* plain = new FutureVariantPromise;
    EXPECT_NO_THROW(future = plain->future());
    EXPECT_EQ(future, nullptr);
    delete plain;
}

TEST(FutureVariant, EveryFutureRepeatsEachResultAndTheLastOneEndsThePromise)
{
    auto promise = std::make_shared<FutureVariantPromise>();
    std::unique_ptr<FutureVariant> first(promise->future());
    std::unique_ptr<FutureVariant> second(promise->future());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QSignalSpy firstHeard(first.get(), &FutureVariant::variantReady);
    QSignalSpy secondHeard(second.get(), &FutureVariant::variantReady);
    bool promiseGone = false;
    QObject::connect(promise.get(), &QObject::destroyed, [&promiseGone] { promiseGone = true; });

    promise->setResult(QStringLiteral("Atrium"));
    ASSERT_EQ(firstHeard.count(), 1);
    ASSERT_EQ(secondHeard.count(), 1);
    EXPECT_EQ(firstHeard.at(0).at(0).toString(), "Atrium");
    EXPECT_EQ(secondHeard.at(0).at(0).toString(), "Atrium");
    // A second result replaces the first and is told again.
    promise->setResult(7);
    EXPECT_EQ(firstHeard.count(), 2);
    // result() may be empty, hence value_or(); here it holds the second result, 7, and no longer
    // the text.
    EXPECT_EQ(promise->result().value_or(QVariant()).toInt(), 7);

    // Letting go of the shared pointer does not end the promise while futures remain. It goes with
    // the second future, not with the first.
    promise.reset();
    EXPECT_FALSE(promiseGone);
    first.reset();
    EXPECT_FALSE(promiseGone);
    second.reset();
    EXPECT_TRUE(promiseGone);
}

TEST(FutureVariant, DroppingTheLastFutureWithoutAResultEndsThePromise)
{
    auto promise = std::make_shared<FutureVariantPromise>();
    bool promiseGone = false;
    QObject::connect(promise.get(), &QObject::destroyed, [&promiseGone] { promiseGone = true; });
    // The future has to be taken before the shared pointer is dropped, as from then on it alone
    // keeps the promise alive.
    FutureVariant* future = promise->future();
    promise.reset();
    EXPECT_FALSE(promiseGone);
    delete future;
    EXPECT_TRUE(promiseGone);
}

// raw stays valid after promise.reset() only through the future. The slot deletes that future in
// the middle of setResult(), so the last owner disappears during the call, and setResult() still
// has to return properly.
TEST(FutureVariant, AFutureDeletedByItsReceiverLeavesThePromiseToFinish)
{
    auto promise = std::make_shared<FutureVariantPromise>();
    FutureVariant* future = promise->future();
    FutureVariantPromise* raw = promise.get();
    promise.reset();
    QVariant heard;
    QObject::connect(future, &FutureVariant::variantReady, [&heard, future](const QVariant& value) {
        // Copied before the delete, so nothing of the signal's argument is needed once its sender
        // is gone.
        heard = value;
        delete future;
    });
    raw->setResult(3);
    EXPECT_EQ(heard.toInt(), 3);
}

// A project database of its own, current while the test runs.
struct ObjectAddedTest : ::testing::Test
{
    void SetUp() override
    {
        // The model types are registered before a database is created from their array
        // definitions. It is then made current, because addObject() and the watcher are not told
        // which database to use.
        Tarnel::registerProjectModelTypes();
        db = Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                         Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
    }
    void TearDown() override
    {
        // First no database is current, then this one is removed, so the current id never names a
        // database that is gone.
        Archive::setCurrentDatabase(Archive::NO_ID);
        Archive::cleanupDatabase(db);
    }
    // One call is one commit, which the signal counts below rely on. If work() throws, commit() is
    // not reached.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }
    static void addFixture(Archive::ObjectId id)
    {
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(std::make_shared<Fixture>()));
    }

    Archive::DatabaseId db = Archive::NO_ID;
};

// The count goes 1 for two fixtures added together, stays at 1 through the rename and the removal,
// then rises to 2 and 3 with the next two additions.
TEST_F(ObjectAddedTest, OneSignalPerCommitThatAddsAndNoneForRenamesOrDeletions)
{
    ObjectAddedTransponder watcher(Fixture::_getArrayId());
    QSignalSpy added(&watcher, &ObjectAddedTransponder::objectAdded);
    edit([] {
        addFixture(3);
        addFixture(4);
    });
    EXPECT_EQ(added.count(), 1);
    edit([] { Archive::editObject<Fixture>(3)->setUserName(QStringLiteral("Wall washer")); });
    EXPECT_EQ(added.count(), 1);
    edit([] { Archive::removeObject(Fixture::_getArrayId(), Archive::get(Fixture::_getArrayId(), 4)); });
    EXPECT_EQ(added.count(), 1);
    edit([] { addFixture(9); });
    EXPECT_EQ(added.count(), 2);
    // Other arrays are not watched.
    ObjectAddedTransponder spaces(45);
    QSignalSpy spacesAdded(&spaces, &ObjectAddedTransponder::objectAdded);
    edit([] { addFixture(10); });
    EXPECT_EQ(spacesAdded.count(), 0);
    EXPECT_EQ(added.count(), 3);
}

// A walkthrough step that is done deletes its watcher from the slot.
TEST_F(ObjectAddedTest, AWatcherDeletedByItsReceiverLetsTheCommitFinish)
{
    auto* watcher = new ObjectAddedTransponder(Fixture::_getArrayId());
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching the dangling pointer.
    QPointer<ObjectAddedTransponder> alive(watcher);
    int heard = 0;
    QObject::connect(watcher, &ObjectAddedTransponder::objectAdded, [&heard, watcher] {
        ++heard;
        delete watcher;
    });
    // The watcher dies while this commit is still telling its receivers, and the commit has to
    // complete all the same.
    edit([] { addFixture(2); });
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(alive.isNull());
    edit([] { addFixture(5); });
    // No event loop runs here, so objects left for deferred deletion are cleared by hand; the
    // commit after it shows that nothing still calls the deleted watcher.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    edit([] { addFixture(6); });
    EXPECT_EQ(heard, 1);
}

// Creating and destroying a watcher has to work with no current database, when there is nothing to
// attach to.
TEST(ObjectAdded, WithoutAnOpenProjectNothingIsWatched)
{
    Archive::setCurrentDatabase(Archive::NO_ID);
    ObjectAddedTransponder watcher(Fixture::_getArrayId());
    QSignalSpy added(&watcher, &ObjectAddedTransponder::objectAdded);
    EXPECT_EQ(added.count(), 0);
}

} // namespace DeferredResultsTestFile
