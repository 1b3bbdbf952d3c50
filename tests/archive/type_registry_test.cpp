/*
 * Checks how the registry turns type codes and names into each other and into objects. A creation
 * call names the type it expects, and a stored code from outside that family throws before
 * anything is constructed. The registry outlives the single test, so entries made in one test stay
 * for the next, and the tests that use the sample classes call registerAll() first.
 */
#include "archive/directory.h"
#include "archive/object_base.h"
#include "archive/type_registry.h"

#include "support/error_of.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace TypeRegistryTestFile {

using TestSupport::errorOf;


TEST(TypeRegistry, ValueTypesAndArchiveTypesAreThereFromTheStart)
{
    EXPECT_EQ(Archive::typeName(13), "string");
    EXPECT_EQ(Archive::typeName(39), "variant");
    EXPECT_EQ(Archive::typeName(56), "ArchiveDatabase");
    EXPECT_EQ(Archive::typeCodeOf("map"), 8u);
    // Lookup by name is case-sensitive. Codes 15 and 17 are gaps in the numbering, and asking for
    // a gap throws rather than giving an empty name.
    EXPECT_EQ(errorOf([] { Archive::typeCodeOf("Map"); }), "Bad registry lookup, string Map");
    EXPECT_EQ(errorOf([] { Archive::typeName(17); }), "Bad registry lookup, number 17");
    EXPECT_EQ(errorOf([] { Archive::typeName(15); }), "Bad registry lookup, number 15");
}

TEST(TypeRegistry, CreationFromCodesAndNames)
{
    auto base = Archive::createObjectOfType(52, typeid(Archive::ObjectBase)).release<Archive::ObjectBase>();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(base->getInstanceTag(), 52u);

    auto tag = Archive::createObjectOfTag("ObjectTag", typeid(Archive::ObjectTag)).release<Archive::ObjectTag>();
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->databaseId, 0xFFFFFFFFu);
    EXPECT_EQ(tag->arrayId, 0xFFFFFFFFu);
    EXPECT_EQ(tag->objectId, 0xFFFFFFFFu);

    EXPECT_TRUE(Archive::createObjectOfType(53, typeid(DirectoryBase)).release<DirectoryBase>());

    // A known but abstract type (51) and a code nobody registered (49) give different messages.
    // Creation by name resolves the name first, so vector is reported by its code, 6.
    EXPECT_EQ(errorOf([] { Archive::createObjectOfType(51, typeid(void)); }), "Trying to make an abstract object, id 51");
    EXPECT_EQ(errorOf([] { Archive::createObjectOfType(49, typeid(void)); }), "Bad registry lookup, id 49");
    EXPECT_EQ(errorOf([] { Archive::createObjectOfTag("Nothing", typeid(void)); }), "Bad registry lookup, tag Nothing");
    EXPECT_EQ(errorOf([] { Archive::createObjectOfTag("vector", typeid(void)); }), "Trying to make an abstract object, id 6");
}

TEST(TypeRegistry, DuplicateCodeIsALogicErrorAndSharedNamesKeepTheFirst)
{
    TestObjects::registerAll();
    Archive::TypeEntry again;
    // Code 0 is taken from the start, so this entry collides without the test registering a first
    // one.
    again.code = 0;
    again.name = "again";
    EXPECT_THROW(Archive::registerType(again), std::logic_error);
    EXPECT_EQ(errorOf([&] { Archive::registerType(again); }), "Duplicate registration for code 0");

    // Two codes may share a name: each code still finds that name, but the name finds only the
    // code registered first, 30100.
    Archive::registerAbstract<Archive::ObjectBase>(30100, "SharedName");
    Archive::registerAbstract<Archive::ObjectBase>(30101, "SharedName");
    EXPECT_EQ(Archive::typeCodeOf("SharedName"), 30100u);
    EXPECT_EQ(Archive::typeName(30101), "SharedName");
}

TEST(TypeRegistry, StoredCodesOnlyCreateTheExpectedFamily)
{
    TestObjects::registerAll();
    // A record's code where an archive object is expected.
    EXPECT_EQ(errorOf([] { Archive::createObjectAs<Archive::ObjectBase>(30004); }),
              "Unexpected type code 30004 where ObjectBase was expected");
    // An object's code where a record is expected.
    EXPECT_THROW(Archive::createObjectAs<TestObjects::Colour>(30001), std::runtime_error);
    // A sibling class of the same family.
    EXPECT_EQ(errorOf([] { Archive::createObjectAs<TestObjects::Lamp>(30003); }),
              "Unexpected type code 30003 where Lamp was expected");
    // A derived class is a Lamp.
    auto dimmable = Archive::createObjectAs<TestObjects::Lamp>(30002);
    ASSERT_TRUE(dimmable);
    EXPECT_EQ(dimmable->getInstanceTag(), 30002u);
    // 30005 is registered under ObjectBase, so it passes the family check and fails only because
    // it is abstract.
    EXPECT_EQ(errorOf([] { Archive::createObjectAs<Archive::ObjectBase>(30005); }),
              "Trying to make an abstract object, id 30005");
}

// A refused code is refused before its factory runs: no constructor of a
// class that has no business in that place is ever called.
TEST(TypeRegistry, RefusedCodesConstructNothing)
{
    TestObjects::registerAll();
    using TestObjects::Colour;
    using TestObjects::Switch;
    // The counters are static and earlier tests may have raised them, so only the difference from
    // this snapshot means anything.
    const int switches = Switch::constructed;
    const int colours = Colour::constructed;
    // The cases go through createObjectAs, createObjectOfType and createObjectOfTag, so a check
    // that held for only one way of creating would show up.
    const struct
    {
        const char* name;
        std::function<void()> create;
    } cases[] = {
        {"a sibling where a Lamp is expected", [] { Archive::createObjectAs<TestObjects::Lamp>(30003); }},
        {"an object where a record is expected", [] { Archive::createObjectAs<Colour>(30003); }},
        {"a record where an object is expected", [] { Archive::createObjectAs<Archive::ObjectBase>(30004); }},
        {"a record of another family by code",
         [] { Archive::createObjectOfType(30004, typeid(Archive::ObjectBase)); }},
        {"an object of another family by name", [] { Archive::createObjectOfTag("Switch", typeid(Colour)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.create(), std::runtime_error);
        EXPECT_EQ(Switch::constructed, switches);
        EXPECT_EQ(Colour::constructed, colours);
    }
    EXPECT_EQ(errorOf([] { Archive::createObjectOfType(30004, typeid(Archive::ObjectBase)); }),
              "Unexpected type code 30004 where ObjectBase was expected");
    // The answer for a pair is kept: asking again gives the same.
    EXPECT_THROW(Archive::createObjectAs<TestObjects::Lamp>(30003), std::runtime_error);
    // The kept refusal of 30003 must not spill over to another code asked for as a Lamp.
    EXPECT_EQ(Archive::createObjectAs<TestObjects::Lamp>(30002)->getInstanceTag(), 30002u);
    EXPECT_EQ(Switch::constructed, switches);
    // An accepted creation raises the count by exactly one, which shows that the counter works and
    // that the unchanged counts above mean something.
    Archive::createObjectAs<Archive::ObjectBase>(30003);
    EXPECT_EQ(Switch::constructed, switches + 1);
}

} // namespace TypeRegistryTestFile
