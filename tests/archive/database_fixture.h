#pragma once

// Small object classes and a fixture that sets up a database with arrays of
// known capacities for the database tests.

#include "archive/access.h"
#include "archive/object_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ArchiveTest {

using Archive::ArrayId;
using Archive::DatabaseId;
using Archive::ObjectId;
using Archive::PointerBase;

constexpr ArrayId SmallArray = 1;   // capacity 3
constexpr ArrayId ThingArray = 2;   // capacity 1000
constexpr ArrayId RuntimeArray = 3; // capacity 100, run-time objects only
constexpr ArrayId OtherArray = 7;   // capacity 100

class Thing : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(9001)
    static constexpr ArrayId _getArrayId() { return ThingArray; }

    explicit Thing(int value = 0) : value(value) {}
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Thing>(*this); }

    int value;
};

// A sibling class of Thing.
class Gadget : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(9002)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Gadget>(*this); }
};

inline PointerBase makeThing(int value)
{
    return PointerBase(std::make_shared<Thing>(value));
}

// The value of a Thing, or -1 for no object.
inline int valueOf(const PointerBase& pointer)
{
    const auto* thing = dynamic_cast<const Thing*>(pointer.object());
    return thing ? thing->value : -1;
}

inline Thing* thingOf(const PointerBase& pointer)
{
    return dynamic_cast<Thing*>(pointer.shared().get());
}

inline const Archive::ArrayInitialiser* testArrays()
{
    static const Archive::ArrayInitialiser table[] = {
        {SmallArray, Archive::StorageBinary, "small", 3},
        {ThingArray, Archive::StorageBinary, "things", 1000},
        {RuntimeArray, Archive::StorageBinary | Archive::StorageNeverSaved, "runtime", 100},
        {OtherArray, Archive::StorageBinary, "other", 100},
        {Archive::NO_ID, 0, "", 0},
    };
    return table;
}

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), testArrays()); }
    void TearDown() override
    {
        if (Archive::isDatabaseOpen(db))
            Archive::cleanupDatabase(db);
    }

    // Adds one Thing in a transaction of its own and returns its id.
    ObjectId add(ArrayId arrayId, int value, ObjectId wanted = Archive::INVALID_OBJECT)
    {
        Archive::EditContext context(db);
        ObjectId id = wanted;
        Archive::addObject(arrayId, id, makeThing(value), db);
        context.commit();
        return id;
    }

    void edit(ArrayId arrayId, ObjectId id, int value)
    {
        Archive::EditContext context(db);
        thingOf(Archive::getMod(arrayId, id, db))->value = value;
        context.commit();
    }

    void remove(ArrayId arrayId, ObjectId id)
    {
        Archive::EditContext context(db);
        Archive::removeObject(arrayId, Archive::get(arrayId, id, db), db);
        context.commit();
    }

    int committedValue(ArrayId arrayId, ObjectId id) { return valueOf(Archive::get(arrayId, id, db)); }

    Archive::Array& array(ArrayId arrayId) { return Archive::getDb(db).getArray(arrayId); }

    DatabaseId db = Archive::NO_ID;
};

// Runs `code` and returns the archive error code it raised, or -1.
inline int errorCodeOf(const std::function<void()>& code)
{
    try {
        code();
    } catch (const Archive::archive_exception& error) {
        return error.code();
    }
    return -1;
}

} // namespace ArchiveTest
