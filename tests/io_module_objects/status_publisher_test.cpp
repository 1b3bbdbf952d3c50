/*
 * Follows status values from setStatus to the events a refresh publishes, and checks which keys an
 * instance may have at all. The publisher collects changes between refreshes and sends what
 * differs from the published state as one event, keyed by instance and then by variable. The table
 * tests cover the other end: the modules in the project database declare the keys, and assignments
 * to undeclared ones are refused.
 */
#include "io_modules/objects/iom_instance_status_table.h"
#include "io_modules/objects/iom_status_publisher.h"

#include "iom_test_runtime.h"

#include <gtest/gtest.h>

namespace StatusPublisherTestFile {

class StatusPublisherTest : public ::testing::Test
{
protected:
    IoMStatusPublisher& publisher() { return runtime.context.statusPublisher(); }
    IoMTestRuntime runtime;
};

TEST_F(StatusPublisherTest, TwoSetsBetweenRefreshesGiveOneEventWithTheSecondValue)
{
    publisher().setStatus(7, "state", "warming");
    // Replaces the pending "warming", so that value does not appear in any event.
    publisher().setStatus(7, "state", "ready");
    // The snapshot already includes values that no event has carried yet.
    EXPECT_EQ(publisher().snapshot().value(7).value("state"), "ready"); // before publication
    runtime.refresh(1);
    ASSERT_EQ(runtime.receiver.events.size(), 1u);
    EXPECT_EQ(runtime.receiver.events[0].value(7).value("state"), "ready");
    runtime.refresh(2);
    EXPECT_EQ(runtime.receiver.events.size(), 1u); // nothing pending
}

TEST_F(StatusPublisherTest, ValuesEqualToThePublishedOnesAreNoChange)
{
    publisher().setStatus(1, "a", ""); // the published value starts empty
    runtime.refresh(1);
    EXPECT_TRUE(runtime.receiver.events.empty());

    publisher().setStatus(1, "a", "on");
    runtime.refresh(2);
    // "off" is undone before the refresh, so instance 1 ends where it was published, at "on". The
    // second event therefore holds instance 2 alone.
    publisher().setStatus(1, "a", "off");
    publisher().setStatus(1, "a", "on");
    publisher().setStatus(2, "b", "x");
    runtime.refresh(3);
    ASSERT_EQ(runtime.receiver.events.size(), 2u);
    EXPECT_FALSE(runtime.receiver.events[1].contains(1));
    EXPECT_EQ(runtime.receiver.events[1].value(2).value("b"), "x");
    EXPECT_EQ(publisher().snapshot().value(1).value("a"), "on");
}

TEST(InstanceStatusTable, OnlyDeclaredKeysAreKept)
{
    IoMStatusKeys keys;
    keys.insert(5, {"power", "input"});
    IoMInstanceStatusTable table = IoM::makeInstanceStatusTable(keys, 5);
    EXPECT_TRUE(table.contains("power"));
    EXPECT_TRUE(table.assign("power", "on"));
    EXPECT_EQ(table.value("power"), "on");
    // An undeclared key is reported with false and is not added to the table.
    EXPECT_FALSE(table.assign("volume", "3"));
    EXPECT_FALSE(table.contains("volume"));
    EXPECT_FALSE(IoM::makeInstanceStatusTable(keys, 6).contains("power")); // unknown instance: empty
}

} // namespace StatusPublisherTestFile

#include "archive/access.h"
#include "archive/project_database.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"

namespace StatusPublisherTestFile {

TEST(InstanceStatusKeys, AreTheDeclaredVariablesOfEachInstancesModule)
{
    const Archive::DatabaseId db = Archive::initialiseDatabase(
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), Tarnel::projectArrayDefinitions());
    // collectStatusKeys takes no argument, so the database it reads has to be made the current one
    // first.
    Archive::setCurrentDatabase(db);
    {
        // The edit is committed and its scope closed before the keys are collected.
        Archive::EditContext edit;
        auto module = std::make_shared<IoModule>();
        IoMInstanceStatusVariable power;
        power.key = "power";
        module->getConfiguration().addStatusVariable(power);
        Archive::ObjectId moduleId = 3;
        Archive::addObject(IoModule::_getArrayId(), moduleId, Archive::PointerBase(module));
        auto instance = std::make_shared<IoMInstance>();
        // The instance refers to its module by id only. The id, 3, is the one the module was added
        // under just above.
        instance->setModuleId(moduleId);
        Archive::ObjectId instanceId = 10;
        Archive::addObject(IoMInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        auto orphan = std::make_shared<IoMInstance>();
        // No module has the id 99, so this instance has nowhere to take its variables from.
        orphan->setModuleId(99);
        Archive::ObjectId orphanId = 11;
        Archive::addObject(IoMInstance::_getArrayId(), orphanId, Archive::PointerBase(orphan));
        edit.commit();
    }
    // The keys are a value of their own: they are collected while the database exists and are
    // still used after its cleanup.
    const IoMStatusKeys keys = IoM::collectStatusKeys();
    Archive::cleanupDatabase(db);
    EXPECT_EQ(keys.value(10), QStringList {"power"});
    // An instance without a module still gets an entry, with an empty list, and is not left out.
    EXPECT_TRUE(keys.contains(11));
    EXPECT_TRUE(keys.value(11).isEmpty());
    EXPECT_TRUE(IoM::makeInstanceStatusTable(keys, 10).contains("power"));
}

} // namespace StatusPublisherTestFile
