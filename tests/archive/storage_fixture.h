/*
 * Creates, fills and reopens databases at paths a test supplies. makeDb makes a database and
 * records its id; makeNewAt and openAt build on it and bind the result to a path, for a first save
 * or for reading. The helpers that add, change or remove lamps each run and commit a transaction
 * of their own, and levelOf reads the committed result back. TearDown closes whatever is still
 * open, and the failure switch shared by all FaultyLamp objects is cleared before and after each
 * test.
 */
#pragma once

// Databases stored in temporary folders for the tests of array files and
// database files: arrays of Lamp objects with the project database's settings.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/type_registry.h"

#include "support/temp_dir.h"
#include "test_objects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace StorageTest {

using Archive::ArrayId;
using Archive::DatabaseId;
using Archive::ObjectId;
using Archive::PointerBase;
using TestObjects::Lamp;

// A lamp that fails to write itself while `failing` is set.
class FaultyLamp : public Lamp
{
public:
    // The same code is passed to registerClass below; change both together.
    ARCHIVE_TYPE_CODE(30201)
    void save(Archive::OutStream& out) const override
    {
        // Throws before the base class writes anything, so no part of this lamp reaches the
        // stream.
        if (failing.load())
            throw std::runtime_error("Error writing to file");
        Lamp::save(out);
    }
    // Without this override a copy would be a plain Lamp and would no longer fail on save.
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<FaultyLamp>(*this); }

    // One switch for all instances; being atomic, it may be set on one thread while another one
    // saves.
    static inline std::atomic<bool> failing{false};
};

inline void registerClasses()
{
    TestObjects::registerAll();
    // A local static is initialised once per process, so the class is registered a single time
    // although SetUp runs for each test.
    static const bool done = [] {
        Archive::registerClass<FaultyLamp>(30201, "FaultyLamp");
        return true;
    }();
    (void)done;
}

constexpr ArrayId LampArray = 1;    // one file, capacity 1000
constexpr ArrayId SmallArray = 2;   // one file, capacity 3
constexpr ArrayId RuntimeArray = 3; // never saved, capacity 100

inline const Archive::ArrayInitialiser* defaultArrays()
{
    // Static, because callers receive a pointer into it. The NO_ID row marks the end and must stay
    // last.
    static const Archive::ArrayInitialiser table[] = {
        {LampArray, Archive::StorageBinary, "lamps", 1000},
        {SmallArray, Archive::StorageBinary, "small", 3},
        {RuntimeArray, Archive::StorageBinary | Archive::StorageNeverSaved, "runtime", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class StorageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerClasses();
        FaultyLamp::failing = false;
    }
    void TearDown() override
    {
        // Cleared before the databases are closed, so a save during closing would not meet the
        // simulated error.
        FaultyLamp::failing = false;
        for (DatabaseId db : m_databases) {
            // A test may have closed a database itself; those are skipped.
            if (Archive::isDatabaseOpen(db))
                Archive::cleanupDatabase(db);
        }
    }

    DatabaseId makeDb(const Archive::ArrayInitialiser* table = defaultArrays(),
                      quint16 version = Tarnel::archiveVersion)
    {
        // With both intervals set to AutoSaveNever, files do not change on a timer but when a test
        // asks for an update.
        Archive::DatabaseInitialiser settings =
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever);
        settings.version = version;
        const DatabaseId db = Archive::initialiseDatabase(settings, table);
        // Recorded before any path is opened, so TearDown still closes the database when
        // openDatabase throws.
        m_databases.push_back(db);
        return db;
    }

    // A new database bound to a path where nothing exists yet.
    DatabaseId makeNewAt(const QString& path, const Archive::ArrayInitialiser* table = defaultArrays(),
                         quint16 version = Tarnel::archiveVersion)
    {
        const DatabaseId db = makeDb(table, version);
        Archive::OpenInitialiser open;
        open.path = path;
        open.version = version;
        // Zero because the path is still empty; openAt keeps the default in order to read what is
        // there.
        open.openExisting = 0;
        open.headerData = QByteArray("header");
        Archive::openDatabase(open, db);
        return db;
    }

    // A database read from the path.
    DatabaseId openAt(const QString& path, const Archive::ArrayInitialiser* table = defaultArrays(),
                      quint16 version = Tarnel::archiveVersion)
    {
        const DatabaseId db = makeDb(table, version);
        Archive::OpenInitialiser open;
        open.path = path;
        open.version = version;
        Archive::openDatabase(open, db);
        return db;
    }

    ObjectId addLamp(DatabaseId db, ArrayId arrayId, qint32 level, ObjectId wanted = Archive::INVALID_OBJECT)
    {
        Archive::EditContext context(db);
        auto lamp = std::make_shared<Lamp>();
        lamp->level = level;
        lamp->name = QStringLiteral("lamp %1").arg(level);
        // addObject takes the id by reference and writes the chosen one into it, so INVALID_OBJECT
        // becomes a real id, while a wanted id such as 29 comes back unchanged.
        ObjectId id = wanted;
        Archive::addObject(arrayId, id, PointerBase(lamp), db);
        context.commit();
        return id;
    }

    // Adds `count` lamps in one transaction; lamp i has level i.
    void addLamps(DatabaseId db, ArrayId arrayId, int count)
    {
        Archive::EditContext context(db);
        for (int i = 0; i < count; ++i) {
            auto lamp = std::make_shared<Lamp>();
            lamp->level = i;
            ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(arrayId, id, PointerBase(lamp), db);
        }
        context.commit();
    }

    void setLevel(DatabaseId db, ArrayId arrayId, ObjectId id, qint32 level)
    {
        Archive::EditContext context(db);
        // Needs an id that holds a Lamp: for an empty id or another class the typed pointer is
        // null, and the next line dereferences it.
        Archive::ObjectPtr<Lamp> lamp(Archive::getMod(arrayId, id, db));
        lamp->level = level;
        context.commit();
    }

    void removeLamp(DatabaseId db, ArrayId arrayId, ObjectId id)
    {
        Archive::EditContext context(db);
        Archive::removeObject(arrayId, Archive::get(arrayId, id, db), db);
        context.commit();
    }

    // The level of a lamp, or -1 for no object.
    static qint32 levelOf(DatabaseId db, ArrayId arrayId, ObjectId id)
    {
        // An object of another class also gives -1, so a level of -1 could not be told from a
        // missing lamp.
        Archive::ConstObjectPtr<Lamp> lamp(Archive::get(arrayId, id, db));
        return lamp ? lamp->level : -1;
    }

    static Archive::Array& array(DatabaseId db, ArrayId arrayId) { return Archive::getDb(db).getArray(arrayId); }

    std::vector<DatabaseId> m_databases;
};

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, the same result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test goes on with the failure
    // recorded. The file is closed when the QFile goes out of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones included, in name order.
inline QStringList entriesOf(const QString& path)
{
    // Header names such as .tarnel_project begin with a dot, which hides them on Unix-like
    // systems. Sorting by name lets a test compare the whole list at once.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline int errorCodeOf(const std::function<void()>& code)
{
    try {
        code();
    } catch (const Archive::archive_exception& error) {
        // Only archive_exception becomes a code; any other exception passes through to the caller.
        return error.code();
    }
    // Means that the code ran without an exception.
    return -1;
}

} // namespace StorageTest
