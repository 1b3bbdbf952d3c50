/*
 * Checks that data handed along while old archives load stays with the stream, thread and database
 * it belongs to. Hand-built bytes of old versions are loaded on two threads at once, each with its
 * own record of legacy references, and the ids and numbers are compared after both have joined. A
 * second test nests contexts on one stream and looks them up by class as scopes open and close.
 * The last one lets one thread read a database through an explicit context while another keeps
 * loading a second database and switching the current one.
 */
#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/load_context.h"
#include "archive/project_database.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/core/trigger_action.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/database_group_context.h"
#include "model/programming/fixtures.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/timeline_el.h"

#include "legacy_load.h"
#include "stream_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <thread>

using TestBytes::Bytes;

namespace LoadContextTestFile {

constexpr quint16 OldEnqueueVersion = 532;
// At this version the two colours stand outside the sparkle record, so the reader has to carry
// them along until the record itself is read.
constexpr quint16 CarriedColoursVersion = 300;

// An enqueue action of an archive that named the trigger by its number.
QByteArray enqueueByNumber(std::uint16_t number)
{
    return Bytes().u32(21).u8(ACTION_ENQUEUE_TRIGGER).i32(-2).u16(number).u16(0xFFFF).u8(1).data;
}

// A sparkle element of an archive that kept its two colours outside the record.
QByteArray sparkleWithColours(std::uint8_t first, std::uint8_t second)
{
    Bytes b;
    b.tag(9).u32(1).tag(127).u64(FixOrGroupKey::make(4, 2).toUInt64());
    b.u32(0).u32(0).u32(0).u32(1).u32(1).u32(0xFFFFFFFF).u32(TimelineElSparkle);
    b.tag(6).u32(2);
    // Each colour is five equal bytes and a 31. The first one becomes colourB and the second
    // colourA, as the checks in loadMany show.
    b.u8(first).u8(first).u8(first).u8(first).u8(first).u8(31);
    b.u8(second).u8(second).u8(second).u8(second).u8(second).u8(31);
    b.u32(0).u32(0x8000);
    return b.data;
}

// Loads actions and elements, all with one record of old references, as one
// thread of a project load would; the element's colours and every reference
// must be this thread's own.
void loadMany(std::uint16_t number, std::uint32_t firstId, int count, LegacyStreamedData& legacy, int& wrongColours)
{
    for (int i = 0; i < count; ++i) {
        TriggerAction action;
        // Every round uses its own object id, since the caller expects as many recorded numbers as
        // there were rounds.
        TestBytes::loadWithLegacy(action, enqueueByNumber(number), OldEnqueueVersion, firstId + i, legacy);

        TimelineEl el;
        // The element is loaded with the same legacy record as the action, so both kinds of old
        // data pass through one context in turn.
        TestBytes::loadWithLegacy(el, sparkleWithColours(std::uint8_t(number), std::uint8_t(number + 1)),
                                  CarriedColoursVersion, firstId + i, legacy);
        const SparkleParameters* sparkle = el.parametersAs<SparkleParameters>();
        if (!sparkle || sparkle->colourB.red != number || sparkle->colourA.red != number + 1)
            ++wrongColours;
    }
}


TEST(LoadContext, LoadsOnTwoThreadsKeepTheirOwnContexts)
{
    constexpr int Count = 300;
    LegacyStreamedData first;
    LegacyStreamedData second;
    int firstWrong = 0;
    int secondWrong = 0;
    // The two threads differ in number and id range, 1000-1299 against 5000-5299, so an entry that
    // landed in the wrong record would show by its id and its number.
    std::thread a([&] { loadMany(11, 1000, Count, first, firstWrong); });
    std::thread b([&] { loadMany(22, 5000, Count, second, secondWrong); });
    // Both joins must come before the checks, because the records and counters are written without
    // a lock.
    a.join();
    b.join();

    EXPECT_EQ(firstWrong, 0);
    EXPECT_EQ(secondWrong, 0);
    ASSERT_EQ(first.getEnqueuedTriggerNumbers().size(), std::size_t(Count));
    ASSERT_EQ(second.getEnqueuedTriggerNumbers().size(), std::size_t(Count));
    // The size check alone would miss a mixed-up entry, so each id and number is compared too.
    for (const auto& [id, number] : first.getEnqueuedTriggerNumbers()) {
        EXPECT_TRUE(id >= 1000 && id < 1000 + Count) << id;
        EXPECT_EQ(number, 11);
    }
    for (const auto& [id, number] : second.getEnqueuedTriggerNumbers()) {
        EXPECT_TRUE(id >= 5000 && id < 5000 + Count) << id;
        EXPECT_EQ(number, 22);
    }
}

TEST(LoadContext, AnInnerContextLastsForItsScopeOnly)
{
    // Adds only a number, so that the test can tell which of two contexts of one class a lookup
    // returned.
    struct Marker : Archive::LoadContext
    {
        int value = 0;
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    // With no context set, the lookup gives null and does not fail.
    EXPECT_EQ(Archive::findLoadContext<Marker>(in), nullptr);

    auto outer = std::make_shared<Marker>();
    outer->value = 1;
    in.setLoadContext(outer);
    EXPECT_EQ(Archive::findLoadContext<Marker>(in), outer.get());
    {
        Marker inner;
        inner.value = 2;
        // The scope is declared after the context it refers to, so it is destroyed first and the
        // stream never points to a dead Marker.
        const Archive::ScopedLoadContext scope(in, inner);
        EXPECT_EQ(Archive::findLoadContext<Marker>(in)->value, 2);
        // Another class of context is still found around it.
        EXPECT_EQ(LegacyStreamedData::fromStream(in), nullptr);
    }
    // With the block closed, the outer context is the innermost one again.
    EXPECT_EQ(Archive::findLoadContext<Marker>(in)->value, 1);

    // An element's colours are gone once the element is read.
    TimelineEl el;
    QByteArray sparkle = sparkleWithColours(3, 4);
    QBuffer elementBuffer(&sparkle);
    elementBuffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream elementIn;
    elementIn.setDevice(&elementBuffer);
    // The version must be set before load, which would otherwise read the bytes by another layout.
    elementIn.version = CarriedColoursVersion;
    el.load(elementIn);
    EXPECT_EQ(el.parametersAs<SparkleParameters>()->colourB.red, 3);
    // The carried colours must go with the element that brought them, or the next element on the
    // stream could pick them up.
    EXPECT_TRUE(ElementParameterFields::carriedColours(elementIn).empty());
    EXPECT_EQ(elementIn.innermostLoadContext(), nullptr);
}


const Archive::ArrayInitialiser* groupArrays()
{
    // The table is static because only a pointer to it is returned. The row with NO_ID marks its
    // end, as no length is passed on.
    static const Archive::ArrayInitialiser table[] = {
        {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", 2000},
        {Group::_getArrayId(), Archive::StorageBinary, "group", 1867},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

Archive::DatabaseId newDatabase()
{
    return Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), groupArrays());
}

// Group 20 of the current database: a fixture model's default group, or a user group.
void addGroup20(bool defaultGroup)
{
    Archive::EditContext edit;
    auto group = std::make_shared<Group>();
    if (defaultGroup)
        group->setDefaultGroup(FixtureModelKey(1, 2, 3));
    Archive::ObjectId id = 20;
    Archive::addObject(Group::_getArrayId(), id, Archive::PointerBase(group));
    edit.commit();
}


// An engine thread reads one database through its own context while the GUI
// thread loads another database, with a load context of its own, and makes it current.
TEST(LoadContext, AnEngineThreadReadsItsDatabaseWhileAnotherLoads)
{
    TestSupport::TempDir dir;
    const QString folder = dir.file("other");
    {
        const Archive::DatabaseId saved = newDatabase();
        Archive::setCurrentDatabase(saved);
        Archive::OpenInitialiser create;
        create.path = folder;
        create.version = Tarnel::archiveVersion;
        // This run creates the database in the folder; the gui thread leaves the field alone when
        // it opens the same folder later.
        create.openExisting = 0;
        create.headerData = QByteArray("header");
        Archive::openDatabase(create, saved);
        addGroup20(false);
        // The update has to come before the cleanup, since the gui thread later loads group 20
        // from this folder.
        Archive::updateDatabase(saved, Archive::UpdateForce);
        Archive::cleanupDatabase(saved);
    }

    const Archive::DatabaseId running = newDatabase();
    Archive::setCurrentDatabase(running);
    addGroup20(true);

    int wrongReads = 0;
    bool loadedUserGroup = false;
    std::thread engine([&] {
        // The context names the running database, so the reads must not depend on which one is
        // current while the other thread switches.
        const DatabaseGroupContext groups(running);
        for (int i = 0; i < 2000; ++i) {
            if (!Group::isDefaultGroup(20, groups))
                ++wrongReads;
        }
    });
    std::thread gui([&] {
        for (int i = 0; i < 20; ++i) {
            const Archive::DatabaseId loading =
                newDatabase();
            Archive::OpenInitialiser open;
            open.path = folder;
            open.version = Tarnel::archiveVersion;
            open.loadContext = std::make_shared<LegacyStreamedData>();
            Archive::openDatabase(open, loading);
            Archive::setCurrentDatabase(loading);
            loadedUserGroup = Group::isUserGroup(20, DatabaseGroupContext(loading));
            // The running database is made current again before the loaded one is cleaned up, so
            // the current id does not refer to a closed database.
            Archive::setCurrentDatabase(running);
            Archive::cleanupDatabase(loading);
        }
    });
    engine.join();
    gui.join();
    // Each flag has one writing thread and is read only after both joins.
    EXPECT_EQ(wrongReads, 0);
    EXPECT_TRUE(loadedUserGroup);
    Archive::cleanupDatabase(running);
}

} // namespace LoadContextTestFile
