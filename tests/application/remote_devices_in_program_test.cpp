// Remote devices in the running application: the real engine and main
// window with a project activated from its working folder. A remote DALI
// unit is added through its command on the application's undo stack with
// its four DALI interfaces and universes, named and renumbered, deleted with
// them, and the main window's tool-bar Undo brings all of it back.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/create_remote_device_command.h"
#include "commands/delete_remote_devices_command.h"
#include "commands/set_device_name_command.h"
#include "commands/set_remote_device_number_command.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/universe.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace RemoteDevicesInProgramTestFile {

// Each check reads committed objects from the archive by id, not pointers kept from earlier steps,
// so it sees what the last command or undo really left behind.
class RemoteDevicesInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    // The interfaces on the unit's four buses, and their universes.
    static std::vector<std::int32_t> interfacesOf(std::uint32_t unit)
    {
        // Stays empty when the unit isn't committed, because the loop tests the device before the
        // bus. A size of 4 therefore also proves that the unit exists.
        std::vector<std::int32_t> interfaces;
        const auto device = Archive::findCommittedObject<RemoteDevice>(unit);
        for (int bus = 0; device && bus < 4; ++bus)
            interfaces.push_back(device->getDaliInterfaceId(bus));
        return interfaces;
    }
    static std::set<std::uint32_t> liveUniversesOf(const std::vector<std::int32_t>& interfaces)
    {
        std::set<std::uint32_t> universes;
        for (const std::int32_t id : interfaces) {
            // The ids are signed, and a negative one cast to unsigned would become a huge id. It
            // is skipped, as is an interface that has been deleted, before the usage tracker is
            // asked about it.
            if (id < 0 || !Archive::findCommittedObject<DaliInterface>(std::uint32_t(id)))
                continue;
            // The tracker's answer counts only if that universe is itself committed. Two
            // interfaces on one universe add a single entry, so four entries mean four different
            // universes.
            const std::uint32_t universe = UsageTracker::getUniverseOfDaliInterface(std::uint32_t(id));
            if (Archive::findCommittedObject<Universe>(universe))
                universes.insert(universe);
        }
        return universes;
    }
    QString undoText() const { return engine->services().undoFramework().undoAction()->text(); }
    template <class Command>
    bool push(std::unique_ptr<Command> command)
    {
        return engine->services().undoFramework().push(command);
    }
};

TEST_F(RemoteDevicesInProgram, ADaliUnitIsAddedNamedRenumberedDeletedAndUndoneFromTheToolBar)
{
    const CommandServices services = CommandServices(engine->services().selectionManager()).withPatchCache(&engine->patchCache());
    auto create = std::make_unique<CreateRemoteDeviceCommand>(115, services);
    // The raw pointer is taken before the push, which may empty the unique_ptr. The new id is read
    // through it afterwards, while the command is on the undo stack.
    CreateRemoteDeviceCommand* made = create.get();
    ASSERT_TRUE(engine->services().undoFramework().push(create));
    const std::uint32_t unit = made->newDeviceId();
    ASSERT_TRUE(Archive::findCommittedObject<RemoteDevice>(unit));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Create QVN M4"));
    EXPECT_TRUE(engine->services().selectionManager().isSelected(20, unit));
    const std::vector<std::int32_t> interfaces = interfacesOf(unit);
    ASSERT_EQ(interfaces.size(), 4u);
    // The set drops duplicates, so two buses sharing an interface would give fewer than 4.
    EXPECT_EQ(std::set<std::int32_t>(interfaces.begin(), interfaces.end()).size(), 4u);
    const std::set<std::uint32_t> universes = liveUniversesOf(interfaces);
    EXPECT_EQ(universes.size(), 4u);

    // The bit index is the unit's id. The same set names the unit here and deletes it further
    // down.
    Pellin::Bitvector devices(40);
    devices.set(unit);
    // The line break in the name is deliberate: it is stored as a space, giving "Plant room".
    ASSERT_TRUE(push(
        std::make_unique<SetDeviceNameCommand>(devices, Pellin::Bitvector(100), QStringLiteral("Plant\nroom"))));
    ASSERT_TRUE(push(std::make_unique<SetRemoteDeviceNumberCommand>(unit, 3)));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Set Remote Device Number"));
    EXPECT_EQ(Archive::findCommittedObject<RemoteDevice>(unit)->getName(), QStringLiteral("Plant room"));
    EXPECT_EQ(Archive::findCommittedObject<RemoteDevice>(unit)->getNumber(), 3);

    ASSERT_TRUE(push(std::make_unique<DeleteRemoteDevicesCommand>(devices, services)));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Delete Devices"));
    EXPECT_FALSE(Archive::findCommittedObject<RemoteDevice>(unit));
    // Uses the ids gathered before the deletion. Asking the deleted unit again would give an empty
    // list, and the check would pass without looking at any interface.
    EXPECT_TRUE(liveUniversesOf(interfaces).empty());
    EXPECT_FALSE(engine->services().selectionManager().isSelected(20, unit));

    // The button is found through the undo action itself, so the click takes the same path as a
    // user's.
    QToolButton* undo = workspaceButton(engine->services().undoFramework().undoAction());
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    // The unit must come back under its old id, with the same interface ids and universes, not as
    // a fresh copy. Name and number were set by earlier steps and must survive the deletion too.
    const auto restored = Archive::findCommittedObject<RemoteDevice>(unit);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->getName(), QStringLiteral("Plant room"));
    EXPECT_EQ(restored->getNumber(), 3);
    EXPECT_EQ(interfacesOf(unit), interfaces);
    EXPECT_EQ(liveUniversesOf(interfaces), universes);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Set Remote Device Number"));

    // The deletion is already undone, so this click takes back the renumbering: 3 returns to 1,
    // the number the unit had when created.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(Archive::findCommittedObject<RemoteDevice>(unit)->getNumber(), 1);
}

} // namespace RemoteDevicesInProgramTestFile
