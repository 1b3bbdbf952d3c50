#include "database_fixture.h"

#include "archive/transponders.h"
#include "pellin_core/diagnostics.h"

#include <chrono>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CommitTestFile {

using namespace ArchiveTest;
using namespace Archive;

// Collects what _gDebugPrint writes while installed.
class DebugPrintCapture
{
public:
    DebugPrintCapture() { m_previous = Pellin::setDebugPrintSink(&DebugPrintCapture::sink); }
    ~DebugPrintCapture() { Pellin::setDebugPrintSink(m_previous); }

    static std::vector<std::string> lines()
    {
        std::lock_guard lock(mutex());
        return captured();
    }

private:
    static void sink(const char* text)
    {
        std::lock_guard lock(mutex());
        captured().emplace_back(text);
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& captured()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    Pellin::DebugPrintSink m_previous;
};

class CountingListener : public Controller
{
public:
    void commitBegin(std::uint32_t) override { ++begins; }
    void commitEnd() override { ++ends; }
    void commitAbort() override { ++aborts; }
    void objectAdded(ArrayId, ObjectId) override
    {
        if (++additions == failOnAddition)
            throw archive_exception(InternalError, NO_ID, ThingArray, NO_ID);
    }

    int begins = 0;
    int ends = 0;
    int aborts = 0;
    int additions = 0;
    int failOnAddition = -1;
};

std::uint32_t nowSeconds()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

TEST_F(DatabaseTest, CommitsStampSequenceNumbersAndTheCommitTime)
{
    const std::uint32_t before = nowSeconds();
    const ObjectId id = add(ThingArray, 1);
    const std::uint32_t after = nowSeconds();
    PointerBase first = get(ThingArray, id, db);
    EXPECT_EQ(first.getSequenceNumber(), 0x01000001u);
    EXPECT_GE(first.getTimeStamp(), before);
    EXPECT_LE(first.getTimeStamp(), after);

    edit(ThingArray, id, 2);
    EXPECT_EQ(get(ThingArray, id, db).getSequenceNumber(), 0x01000002u);

    // A removal moves the emptied slot on; the next incarnation follows it.
    remove(ThingArray, id);
    EXPECT_EQ(array(ThingArray).getObjectSequenceNum(id), 0x01000003u);
    {
        EditContext context(db);
        ObjectId again = id;
        addObject(ThingArray, again, makeThing(3), db);
        context.commit();
    }
    EXPECT_EQ(get(ThingArray, id, db).getSequenceNumber(), 0x02000004u);
}

TEST_F(DatabaseTest, ASecondCommitOfTheSameObjectFailsAndAppliesNothing)
{
    const ObjectId shared = add(ThingArray, 0);
    const ObjectId other = add(ThingArray, 0);

    std::latch copiesTaken(2);
    std::latch firstCommitted(1);
    bool firstOk = false;
    int secondCode = -1;
    ObjectId secondAddedId = INVALID_OBJECT;

    std::thread first([&] {
        EditContext context(db);
        thingOf(getMod(ThingArray, shared, db))->value = 1;
        copiesTaken.arrive_and_wait();
        context.commit();
        firstOk = true;
        firstCommitted.count_down();
    });
    std::thread second([&] {
        EditContext context(db);
        thingOf(getMod(ThingArray, shared, db))->value = 2;
        thingOf(getMod(ThingArray, other, db))->value = 2;
        addObject(ThingArray, secondAddedId, makeThing(2), db);
        copiesTaken.arrive_and_wait();
        firstCommitted.wait();
        secondCode = errorCodeOf([&] { context.commit(); });
        // The transaction is over: a new one may begin.
        EXPECT_FALSE(EditContext::contextExists(db));
    });
    first.join();
    second.join();

    EXPECT_TRUE(firstOk);
    EXPECT_EQ(secondCode, CommitFailure);
    EXPECT_EQ(getErrorString(secondCode), QStringLiteral("Commit failure"));
    EXPECT_EQ(committedValue(ThingArray, shared), 1);
    EXPECT_EQ(committedValue(ThingArray, other), 0);
    EXPECT_FALSE(get(ThingArray, secondAddedId, db).holdsObject());
    const auto& queue = array(ThingArray).getIdAllocator().getFreeIds();
    EXPECT_EQ(std::count(queue.begin(), queue.end(), secondAddedId), 1);
}

TEST_F(DatabaseTest, TransactionsDoNotNestOnOneThreadAndDatabase)
{
    const DatabaseId second = initialiseDatabase(DatabaseInitialiser(), testArrays());
    EditContext context(db);
    EXPECT_EQ(errorCodeOf([&] { EditContext nested(db); }), EditTransactionAlreadyStarted);
    EditContext onOther(second);
    EXPECT_TRUE(EditContext::contextExists(second));
    onOther.cancel();
    cleanupDatabase(second);
    EXPECT_TRUE(EditContext::contextExists(db));
}

TEST_F(DatabaseTest, EditOperationsWithoutATransactionFail)
{
    add(ThingArray, 1);
    ObjectId id = INVALID_OBJECT;
    const std::vector<std::function<void()>> operations = {
        [&] { getMod(ThingArray, 0, db); },
        [&] { addObject(ThingArray, id, makeThing(1), db); },
        [&] { removeObject(ThingArray, get(ThingArray, 0, db), db); },
        [&] { setDependency(ThingArray, db); },
        [&] { getDb(db).commitContext(); },
    };
    for (const auto& operation : operations)
        EXPECT_EQ(errorCodeOf(operation), EditTransactionNotStarted);

    EditContext context(db);
    EXPECT_EQ(errorCodeOf([&] { getMod(99, 0, db); }), ArrayNotPresent);
}

TEST_F(DatabaseTest, TranspondersMayReadButNotEdit)
{
    const ObjectId id = add(ThingArray, 1);
    std::vector<int> codes;
    int seenValue = -1;
    bool delivering = false;
    bool contextVisible = true;
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) {
        delivering = EditContext::commitInProgress(db);
        contextVisible = EditContext::contextExists(db);
        seenValue = valueOf(getFromContext(ThingArray, id, db));
        codes.push_back(errorCodeOf([&] { EditContext nested(db); }));
        codes.push_back(errorCodeOf([&] { getMod(ThingArray, id, db); }));
        codes.push_back(errorCodeOf([&] { getModIterator(ThingArray, db); }));
        ObjectId newId = INVALID_OBJECT;
        codes.push_back(errorCodeOf([&] { addObject(ThingArray, newId, makeThing(9), db); }));
    };
    edit(ThingArray, id, 2);

    EXPECT_TRUE(delivering);
    EXPECT_FALSE(contextVisible);
    EXPECT_EQ(seenValue, 2);
    EXPECT_EQ(codes, std::vector<int>(4, EditTransactionCallingTransponders));
    EXPECT_FALSE(EditContext::commitInProgress(db));
}

TEST_F(DatabaseTest, AnEmptyCommitDeliversNothingAndCallsNoHook)
{
    int hookCalls = 0;
    Notifier notifier;
    notifier.afterCommit = [&](int databaseId) {
        EXPECT_EQ(DatabaseId(databaseId), db);
        ++hookCalls;
    };
    getDb(db).setNotifier(notifier);
    CountingListener listener;
    getDb(db).setController(&listener);
    int deliveries = 0;
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) { ++deliveries; };

    {
        EditContext context(db);
        EXPECT_FALSE(getMod(ThingArray, 5, db).holdsObject()); // nothing to copy, nothing recorded
        context.commit();
    }
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(listener.begins, 0);
    EXPECT_EQ(deliveries, 0);
    EXPECT_FALSE(isDatabaseModified(db));

    add(ThingArray, 1);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 1);
    EXPECT_EQ(deliveries, 1);
    EXPECT_TRUE(isDatabaseModified(db));
    getDb(db).setController(nullptr);
}

TEST_F(DatabaseTest, RunTimeArraysAreDeliveredButDoNotModifyTheDatabase)
{
    int deliveries = 0;
    ArrayTransponder transponder(RuntimeArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) { ++deliveries; };
    add(RuntimeArray, 1);
    EXPECT_EQ(deliveries, 1);
    EXPECT_FALSE(isDatabaseModified(db));
    EXPECT_TRUE(array(RuntimeArray).getDirtyIds().none());
}

// A commit applies every record or none: when applying fails part-way, the
// records already applied are taken back and the commit reports failure.
TEST_F(DatabaseTest, ACommitWhoseApplyFailsPartWayChangesNothing)
{
    const ObjectId kept = add(ThingArray, 1);
    const PointerBase keptBefore = get(ThingArray, kept, db);
    const std::uint32_t crcBefore = array(ThingArray).getCrc();
    int hookCalls = 0;
    Notifier notifier;
    notifier.afterCommit = [&](int) { ++hookCalls; };
    getDb(db).setNotifier(notifier);
    int deliveries = 0;
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) { ++deliveries; };
    int saveRequests = 0;
    QObject::connect(&getDb(db), &Database::requestAutoSaveTimer, [&] { ++saveRequests; });

    CountingListener listener;
    listener.failOnAddition = 2;
    getDb(db).setController(&listener);
    DebugPrintCapture capture;

    EditContext context(db);
    thingOf(getMod(ThingArray, kept, db))->value = 2;
    ObjectId a = INVALID_OBJECT;
    ObjectId b = INVALID_OBJECT;
    addObject(ThingArray, a, makeThing(3), db);
    addObject(ThingArray, b, makeThing(4), db);
    EXPECT_EQ(errorCodeOf([&] { context.commit(); }), CommitFailure);
    getDb(db).setController(nullptr);

    EXPECT_EQ(listener.aborts, 1);
    EXPECT_EQ(listener.ends, 0);
    const PointerBase keptAfter = get(ThingArray, kept, db);
    EXPECT_EQ(keptAfter.object(), keptBefore.object());
    EXPECT_EQ(keptAfter.getSequenceNumber(), keptBefore.getSequenceNumber());
    EXPECT_FALSE(get(ThingArray, a, db).holdsObject());
    EXPECT_FALSE(get(ThingArray, b, db).holdsObject());
    EXPECT_EQ(getArrayObjectCount(ThingArray, db), 1u);
    EXPECT_EQ(getArraySize(ThingArray, db), 1u);
    EXPECT_EQ(array(ThingArray).getCrc(), crcBefore);
    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(saveRequests, 0);
    const auto lines = DebugPrintCapture::lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" - unable to handle archive exception when applying edits"), std::string::npos);

    // Both ids are free again and the next commit goes through.
    EXPECT_EQ(array(ThingArray).getIdAllocator().getFreeIds().size(), 2u);
    edit(ThingArray, kept, 5);
    EXPECT_EQ(committedValue(ThingArray, kept), 5);
}

TEST_F(DatabaseTest, ADependencyFailsTheCommitWhenTheArrayChanged)
{
    add(OtherArray, 1);
    EditContext context(db);
    setDependency(OtherArray, db);
    ObjectId id = INVALID_OBJECT;
    addObject(ThingArray, id, makeThing(2), db);
    std::thread([&] { edit(OtherArray, 0, 9); }).join();
    EXPECT_EQ(errorCodeOf([&] { context.commit(); }), CommitFailure);
    EXPECT_FALSE(get(ThingArray, id, db).holdsObject());

    EditContext unchanged(db);
    setDependency(OtherArray, db);
    id = INVALID_OBJECT;
    addObject(ThingArray, id, makeThing(3), db);
    unchanged.commit();
    EXPECT_EQ(committedValue(ThingArray, id), 3);
}

TEST_F(DatabaseTest, AThrowingTransponderLeavesTheCommitInForce)
{
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) { throw std::runtime_error("receiver failed"); };
    EXPECT_THROW(add(ThingArray, 1), std::runtime_error);
    EXPECT_EQ(committedValue(ThingArray, 0), 1);
    EXPECT_FALSE(EditContext::commitInProgress(db));

    // The delivery lock was given back: another thread can commit.
    transponder.callback = nullptr;
    std::thread([&] { edit(ThingArray, 0, 2); }).join();
    EXPECT_EQ(committedValue(ThingArray, 0), 2);
}

TEST_F(DatabaseTest, ASlowDeliveryIsReported)
{
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [](const ArrayChangeSignal&) { std::this_thread::sleep_for(std::chrono::milliseconds(6)); };
    DebugPrintCapture capture;
    add(ThingArray, 1);
    const auto lines = DebugPrintCapture::lines();
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back();
    const std::string prefix = "WARNING - Database::commitContext() transponders took ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    EXPECT_GE(std::stoll(line.substr(prefix.size())), 5001);
    EXPECT_EQ(line.substr(line.size() - 3), "us\n");
}

TEST_F(DatabaseTest, RemoteRecordListsApplyWithTheirOwnNumbersOrNotAtAll)
{
    int hookCalls = 0;
    int remoteCalls = 0;
    Notifier notifier;
    notifier.afterCommit = [&](int) { ++hookCalls; };
    notifier.afterRemoteEdit = [&](int) { ++remoteCalls; };
    getDb(db).setNotifier(notifier);
    Database& database = getDb(db);

    RecordList empty;
    EXPECT_TRUE(database.handleRemoteEdit(empty, 1000));
    EXPECT_EQ(hookCalls, 0);

    RecordList records;
    records[EditKey{ThingArray, 4}] = EditRecord{Insert, PointerBase(std::make_shared<Thing>(7), 0x01000001u), 0, 1234};
    EXPECT_TRUE(database.handleRemoteEdit(records, 1000));
    PointerBase added = get(ThingArray, 4, db);
    EXPECT_EQ(valueOf(added), 7);
    EXPECT_EQ(added.getSequenceNumber(), 0x01000001u);
    EXPECT_EQ(added.getTimeStamp(), 1234u);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(remoteCalls, 1);

    // A stale swap fails validation: nothing is applied, delivered or hooked.
    int deliveries = 0;
    ArrayTransponder transponder(ThingArray, db);
    transponder.callback = [&](const ArrayChangeSignal&) { ++deliveries; };
    RecordList stale;
    stale[EditKey{ThingArray, 4}] = EditRecord{Swap, PointerBase(std::make_shared<Thing>(8), 0x01000001u), 0, 0};
    stale[EditKey{ThingArray, 6}] = EditRecord{Insert, PointerBase(std::make_shared<Thing>(9), 0x01000001u), 0, 0};
    EXPECT_FALSE(database.handleRemoteEdit(stale, 1000));
    EXPECT_EQ(valueOf(get(ThingArray, 4, db)), 7);
    EXPECT_FALSE(get(ThingArray, 6, db).holdsObject());
    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(remoteCalls, 1); // only edits that were applied are reported
}

} // namespace CommitTestFile
