// The project database's settings and array table.

#include "storage_fixture.h"

#include <map>
#include <set>

namespace ProjectDatabaseTestFile {

using namespace StorageTest;

TEST(ProjectDatabase, SettingsOfTheProjectDatabase)
{
    // The two arguments differ, so swapped intervals would show in the checks below.
    const Archive::DatabaseInitialiser settings = Tarnel::createDatabaseInitialiser(1000, 2000);
    EXPECT_EQ(settings.name, "Tarnel");
    EXPECT_EQ(settings.singleFile, 0);
    EXPECT_EQ(settings.binary, 1);
    EXPECT_EQ(settings.binaryExtension, "tarn");
    EXPECT_EQ(settings.textExtension, "tarnt");
    EXPECT_EQ(settings.headerFileName, ".tarnel_project");
    EXPECT_EQ(settings.version, 791);
    EXPECT_EQ(settings.idleInterval, 1000);
    EXPECT_EQ(settings.maximumInterval, 2000);
    EXPECT_EQ(Tarnel::archiveVersion, 791);
}

TEST(ProjectDatabase, TheArrayTable)
{
    // The map finds a row by id but sorts its keys, so the vector beside it keeps the order of the
    // table.
    std::map<ArrayId, const Archive::ArrayInitialiser*> rows;
    std::vector<ArrayId> order;
    const Archive::ArrayInitialiser* row = Tarnel::projectArrayDefinitions();
    // The table carries no length: it ends at the row whose id is NO_ID, and the loop leaves row
    // pointing at that terminator for the checks after it.
    for (; row->arrayId != Archive::NO_ID; ++row) {
        // emplace reports false for an id that is already in the map, which exposes a duplicate
        // row.
        EXPECT_TRUE(rows.emplace(row->arrayId, row).second) << "array " << row->arrayId << " twice";
        order.push_back(row->arrayId);
        EXPECT_TRUE(row->storageFlags & Archive::StorageBinary) << row->arrayId;
        EXPECT_FALSE(row->storageFlags & Archive::StorageText) << row->arrayId;
    }
    EXPECT_EQ(row->storageFlags, 0u);
    EXPECT_EQ(row->capacity, 0u);
    EXPECT_EQ(rows.size(), 99u);
    // Rows do not stand in id order: 34 comes between 1 and 2.
    EXPECT_EQ(std::vector<ArrayId>(order.begin(), order.begin() + 4), std::vector<ArrayId>({0, 1, 34, 2}));
    EXPECT_EQ(order.back(), 139u);
    // The controllers' filtered cue lists close the table, one per controller id.
    ASSERT_GE(order.size(), Tarnel::controllerCueListCount);
    for (ArrayId c = 0; c < Tarnel::controllerCueListCount; ++c) {
        const Archive::ArrayInitialiser& r = *rows[Tarnel::controllerCueListArrays + c];
        // With 99 rows, c = 0 looks at order[59], which is array 100, and c = 39 at order[98], the
        // last row, array 139.
        EXPECT_EQ(order[order.size() - 40 + c], Tarnel::controllerCueListArrays + c);
        EXPECT_EQ(QString::fromLatin1(r.name), QStringLiteral("cuelist%1").arg(c));
        EXPECT_EQ(r.capacity, 500u) << c;
        // The mask cuts the save mode out of the flags, so the binary bit checked above does not
        // disturb the comparison.
        EXPECT_EQ(r.storageFlags & Archive::StorageSplitMask, Archive::StorageNeverSaved) << c;
    }
    EXPECT_EQ(Tarnel::controllerCueListCount, rows[19]->capacity) << "one list per controller id";

    struct Expected
    {
        ArrayId id;
        const char* name;
        ObjectId capacity;
        bool saved;
    };
    const Expected expected[] = {
        {0, "misc", 26, true},
        {5, "group", 1867, true},
        {15, "cuelist", 500, false},
        {23, "layout", 30, true},
        {26, "interface_control", 163840, true},
        {30, "universe", 80, true},
        {36, "composition", 100, true},
        {37, "usage_tracker", 41, false},
        {43, "adjustment", 100, true},
        {45, "space", 30, true},
        {51, "background_element", 300, true},
        {58, "third_party_devices", 1024, true},
        {59, "dali_commissioned_ballasts", 80, true},
        {100, "cuelist0", 500, false},
        {101, "cuelist1", 500, false},
        {139, "cuelist39", 500, false},
    };
    for (const Expected& e : expected) {
        // Must come before the lookup: operator[] on a missing id would add a null pointer, which
        // the next line would then dereference.
        ASSERT_TRUE(rows.count(e.id)) << e.id;
        const Archive::ArrayInitialiser& r = *rows[e.id];
        EXPECT_STREQ(r.name, e.name);
        EXPECT_EQ(r.capacity, e.capacity) << e.name;
        // Compares two booleans, so a saved array marked as never saved fails just as the opposite
        // does.
        EXPECT_EQ((r.storageFlags & Archive::StorageSplitMask) == Archive::StorageNeverSaved, !e.saved) << e.name;
        if (e.saved) {
            EXPECT_EQ(r.storageFlags & Archive::StorageSplitMask, 0u) << e.name;
        }
    }
    // Ids have gaps: 56, 60 and 99 lie inside the range from 0 to 139 but have no row, and 140 is
    // the first id past the last cue list.
    for (ArrayId unused : {56u, 60u, 99u, 140u})
        EXPECT_EQ(rows.count(unused), 0u) << unused;
}

TEST(ProjectDatabase, TheOverrideAndMediaPlaybackTables)
{
    struct Row
    {
        ArrayId id;
        const char* name;
        ObjectId capacity;
    };
    // Checks flags and terminator on the way, so the comparison afterwards needs only id, name and
    // capacity. It returns a value and therefore uses EXPECT macros, because a fatal ASSERT needs
    // a function returning void.
    auto rowsOf = [](const Archive::ArrayInitialiser* row) {
        std::vector<Row> rows;
        for (; row->arrayId != Archive::NO_ID; ++row) {
            // An exact comparison, unlike the bit test for the project table: no other flag may be
            // set in these rows.
            EXPECT_EQ(row->storageFlags, Archive::StorageBinary) << row->name;
            rows.push_back({row->arrayId, row->name, row->capacity});
        }
        EXPECT_EQ(row->storageFlags, 0u);
        EXPECT_EQ(row->capacity, 0u);
        EXPECT_STREQ(row->name, "");
        return rows;
    };
    auto same = [](const std::vector<Row>& actual, const std::vector<Row>& expected) {
        // Leaves the lambda when the lengths differ, so the loop cannot read past the end of
        // expected.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].id, expected[i].id) << i;
            EXPECT_STREQ(actual[i].name, expected[i].name) << i;
            EXPECT_EQ(actual[i].capacity, expected[i].capacity) << i;
        }
    };
    // An id has meaning only within its own table: misc is array 0 here as in the project table,
    // but with capacity 1 instead of 26.
    same(rowsOf(Tarnel::overrideArrayDefinitions()), {{52, "schedule", 1000}, {0, "misc", 1}});
    same(rowsOf(Tarnel::mediaArrayDefinitions()), {{1, "project", 200},
                                                   {8, "panorama_content", 5000},
                                                   {3, "media_clip", 200},
                                                   {5, "playlist", 200},
                                                   {6, "schedule", 1000},
                                                   {9, "media_resources", 20000}});

    const Archive::DatabaseInitialiser wyx = Tarnel::createWyxDatabaseInitialiser(5, 6);
    // Name and header file set this database apart from the project's; the file extension and
    // version are the same.
    EXPECT_EQ(wyx.name, "Wyx");
    EXPECT_EQ(wyx.headerFileName, ".wyx_project");
    EXPECT_EQ(wyx.binaryExtension, "tarn");
    EXPECT_EQ(wyx.version, 791);
    EXPECT_EQ(wyx.idleInterval, 5);
    EXPECT_EQ(wyx.maximumInterval, 6);
}

TEST(ProjectDatabase, ATableOfTheTerminatorAloneMakesADatabaseWithoutArrays)
{
    // The table has 99 rows before its terminator, so + 99 points at the terminator itself. The
    // offset has to change together with the number of arrays.
    const Archive::DatabaseId db =
        Archive::initialiseDatabase(Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
                                    Tarnel::projectArrayDefinitions() + 99);
    EXPECT_TRUE(Archive::getDb(db).getArrayOrder().empty());
    // These databases are closed by hand, since a plain TEST has no fixture to do it.
    Archive::cleanupDatabase(db);
    // The last valid ids of the project's arrays.
    const Archive::DatabaseId project = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
        Tarnel::projectArrayDefinitions());
    EXPECT_EQ(Archive::getArrayCapacity(45, project), 30u);
    EXPECT_EQ(Archive::getArrayCapacity(30, project), 80u);
    EXPECT_EQ(Archive::getArrayCapacity(5, project), 1867u);
    EXPECT_EQ(Archive::getArrayCapacity(0, project), 26u);
    EXPECT_EQ(Archive::getArrayCapacity(26, project), 163840u);
    Archive::cleanupDatabase(project);
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ProjectDatabaseFiles : public StorageFixture
{
};

TEST_F(ProjectDatabaseFiles, AProjectDatabaseStoresEveryArrayButTheRunTimeOnes)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("archive.tarn");
    const DatabaseId db = makeNewAt(path, Tarnel::projectArrayDefinitions());
    EXPECT_EQ(Archive::getArrayCapacity(45, db), 30u);
    EXPECT_EQ(Archive::getArrayName(5, db), "group");
    // Mixes saved arrays (0 and 26) with ones that are never saved (15, 37, 100, 101 and 139), so
    // the folder listing can show the difference.
    for (ArrayId arrayId : {0u, 15u, 37u, 100u, 101u, 139u, 26u})
        addLamp(db, arrayId, 1);
    // The last id of "space" is 29.
    EXPECT_EQ(addLamp(db, 45, 2, 29), 29u);
    // With capacity 30 the ids run from 0 to 29, so 30 is refused. The exception leaves addLamp
    // before its commit, and the lamp is not added.
    EXPECT_EQ(errorCodeOf([&] { addLamp(db, 45, 3, 30); }), Archive::IdAllocationFailedOnAdd);
    // A plain update writes changed arrays only: 0, 26 and 45 get files, while the changed
    // run-time arrays get none.
    Archive::updateDatabase(db);
    EXPECT_EQ(entriesOf(path),
              QStringList({".tarnel_project", "interface_control.tarn", "misc.tarn", "space.tarn"}))
        << "arrays with changes";

    Archive::updateDatabase(db, Archive::UpdateForce);
    const QStringList files = entriesOf(path);
    // Of the 99 arrays, 42 are never saved: the 40 controller lists, cuelist (15) and
    // usage_tracker (37). That leaves 57 files, plus the header.
    EXPECT_EQ(files.size(), 57 + 1) << "every saved array and the header";
    for (const char* name : {"misc.tarn", "interface_control.tarn", "space.tarn", ".tarnel_project"})
        EXPECT_TRUE(files.contains(name)) << name;
    for (const char* name : {"cuelist.tarn", "usage_tracker.tarn", "cuelist0.tarn", "cuelist1.tarn", "cuelist39.tarn"})
        EXPECT_FALSE(files.contains(name)) << name;

    // A second database reads the folder, so the levels below come from the files and not from the
    // memory of the first.
    const DatabaseId back = openAt(path, Tarnel::projectArrayDefinitions());
    EXPECT_EQ(levelOf(back, 0, 0), 1);
    EXPECT_EQ(levelOf(back, 45, 29), 2);
    // Arrays 37 and 139 each held a lamp at id 0 in the first database; -1 shows that it was not
    // stored.
    EXPECT_EQ(levelOf(back, 37, 0), -1);
    EXPECT_EQ(levelOf(back, 139, 0), -1);
}

} // namespace ProjectDatabaseTestFile
