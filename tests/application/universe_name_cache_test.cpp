// The universe names of an activated project: made from the universes, the
// devices they name and the controller's mirroring, announced per universe as
// those change through their change handlers, and gone at deactivation.

#include "appengine/services/universe_name_cache.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "style/action_text.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace UniverseNameCacheTestFile {

using AppTest::OpenProject;

// Each test fills a project inside an EditContext, commits, and then calls activate(), which
// builds the names from what is stored and starts forwarding later edits to them. Edits made after
// that reach nameCache through the relays, so a test puts a QSignalSpy on it after activation to
// record only its own changes. OutputTextsNameTheProtocolAndNumberOrTheDeviceAndPort is the
// exception: it never activates.
class UniverseNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the assertion below fails, gtest skips the test body but still runs TearDown, where
        // both pointers may then be partly or wholly unset; reset() on a null unique_ptr does
        // nothing.
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        // The names, the patch cache and the universe list as activation
        // fills them and as the change handlers hand them the project's edits.
        binding = std::make_unique<AppTest::ProjectBinding>(
            open->db(),
            [this](AppTest::ChangeRelays& relays) {
                // The universe list is built over PatchCache, so the cache is filled before the
                // list reloads. The universe relay below keeps the same order for each change.
                nameCache.rebuild();
                PatchCache::instance().rebuild();
                universes.reload();
                // Only controller 0 is followed. It is the one SetUp adds, and the one that
                // addUniverse() and device() refer to.
                relays.followObject(Controller::_getArrayId(), 0, [this](const Archive::ObjectChangeSignal& signal) {
                    nameCache.onControllerChanged(signal);
                });
                relays.follow<RemoteDevice>(
                    [this](const auto& changes) { nameCache.onRemoteDeviceArrayChanged(changes); });
                relays.followArray(Universe::_getArrayId(), [this](const Archive::ArrayChangeSignal& signal) {
                    nameCache.onUniverseArrayChanged(signal);
                    PatchCache::instance().onUniverseArrayChanged(signal);
                    universes.onUniverseArrayChanged(signal);
                });
            },
            [this] {
                // PatchCache is a single instance shared by the whole process, so entries left
                // here would still be there for the next test.
                PatchCache::instance().clear();
                universes.clear();
                nameCache.clear();
            });
        open->beforeClose = [this] { deactivate(); };
        Archive::EditContext edit(open->db());
        // A model that can mirror its DMX output.
        auto controller = std::make_shared<Controller>();
        controller->setModelType(7);
        // The id is fixed at 0 rather than left to the archive as in add(), because the relay
        // above, the universes, the devices and the mirroring test all address the controller by
        // that number.
        Archive::ObjectId id = 0;
        Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(controller));
        edit.commit();
    }
    void TearDown() override
    {
        // The beforeClose hook calls binding->deactivate(), so binding must still exist while the
        // project is closed. Swapping these two lines would leave the hook with a null pointer.
        open.reset();
        binding.reset();
    }

    void activate() { binding->activate(); }
    void deactivate() { binding->deactivate(); }

    // The id goes in as INVALID_OBJECT and comes back as the one the object received, which tests
    // then use in addresses and lookups. Callers hold an open EditContext and commit it
    // themselves, so several objects can go into one change.
    template <class T>
    Archive::ObjectId add(std::shared_ptr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
        return id;
    }
    Archive::ObjectId addUniverse(const Universe::Address& address)
    {
        return add(std::make_shared<Universe>(0, address));
    }
    // With the name left out the device has an empty one, and the texts then fall back to its kind
    // and number, such as "Remote DMX 5" for type 114 and number 5.
    std::shared_ptr<RemoteDevice> device(std::uint8_t type, std::uint8_t number, const QString& name = QString())
    {
        auto made = std::make_shared<RemoteDevice>(RDKey(type, number));
        made->setController(0);
        made->setName(name);
        return made;
    }
    // The universe ids of every announcement, in order.
    static std::vector<Archive::ObjectId> announced(const QSignalSpy& spy)
    {
        // The spy holds one argument list per emission. Repeats are kept, so comparing with
        // {first, second} also proves that no universe was announced twice.
        std::vector<Archive::ObjectId> ids;
        for (const QList<QVariant>& call : spy)
            ids.push_back(call.at(0).value<Archive::ObjectId>());
        return ids;
    }

    AppTest::FakeServices services;
    UniverseNameCache nameCache;
    UniverseModel universes{PatchCache::instance()};
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

// The project holds a remote device of type 109, yet the DMX and DALI names expected here carry no
// "Local" prefix. That prefix appears in the later tests, where a device of type 114 or 115 is
// present.
TEST_F(UniverseNames, EachOutputKindIsNamedByWhatItDrives)
{
    struct Case
    {
        Universe::Address address;
        const char* description;
        const char* shortDescription;
    };
    // Numbers in an address count from 0 and are shown from 1, so sACN 6 reads as 7. Art-Net keeps
    // its raw value and splits it: 0x0123 is net 1, sub-net 2, universe 3, and 291 in decimal. The
    // short form drops the protocol for sACN and Art-Net but keeps it for DMX.
    std::vector<Case> cases = {
        {{OutputProtocol::Dmx, 0}, "DMX 1", "DMX 1"},
        {{OutputProtocol::Sacn, 6}, "sACN 7", "7"},
        {{OutputProtocol::ArtNet, 0x0123}, "Art-Net 1/2/3 (291)", "1/2/3 (291)"},
        {{OutputProtocol::CorvaneBrevlox, 0}, "Corvane Brevlox", "Corvane Brevlox"},
    };
    std::vector<Archive::ObjectId> ids;
    Archive::ObjectId kinet = Archive::INVALID_OBJECT;
    Archive::ObjectId node = Archive::INVALID_OBJECT;
    Archive::ObjectId localDali = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        for (const Case& c : cases)
            ids.push_back(addUniverse(c.address));
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setUserNumber(3);
        supply->setUserName(QStringLiteral("Facade"));
        // The address names the supply by its archive id, while the text shows its user number 3
        // unchanged. The last value is the port counted from 0, hence "port 1".
        kinet = addUniverse({OutputProtocol::Kinet, std::uint32_t(add(supply)), 0});
        node = addUniverse({OutputProtocol::JdzDmx, std::uint32_t(add(device(109, 2, QStringLiteral("Stage node")))), 1});
        // No device lists this interface as its own, so the universe counts as the controller's
        // and is called plain "DALI".
        localDali = addUniverse({OutputProtocol::Dali, std::uint32_t(add(std::make_shared<DaliInterface>()))});
        edit.commit();
    }
    activate();
    UniverseNameCache& names = nameCache;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].description);
        EXPECT_EQ(names.description(ids[i]), QString::fromUtf8(cases[i].description));
        EXPECT_EQ(names.shortDescription(ids[i]), QString::fromUtf8(cases[i].shortDescription));
    }
    EXPECT_EQ(names.description(kinet), QStringLiteral("3: Facade (port 1)"));
    EXPECT_EQ(names.shortDescription(kinet), QStringLiteral("Port 1"));
    EXPECT_EQ(names.description(node), QStringLiteral("Stage node Port 2"));
    EXPECT_EQ(names.shortDescription(node), QStringLiteral("Port 2"));
    EXPECT_EQ(names.description(localDali), QStringLiteral("DALI"));
    EXPECT_EQ(names.shortDescription(localDali), QStringLiteral("DALI"));
    // An id without a universe reads as nothing.
    EXPECT_EQ(names.description(4000), QString());
    EXPECT_EQ(names.shortDescription(4000), QString());
}

// Adding or removing a device changes the names of universes that do not refer to it. The cache
// therefore has to look again at the controller's DMX outputs whenever the device array changes,
// and not just at universes addressed to the device.
TEST_F(UniverseNames, RemoteDmxDevicesMakeTheControllersOwnOutputsLocal)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    Archive::ObjectId second = Archive::INVALID_OBJECT;
    Archive::ObjectId sacn = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        first = addUniverse({OutputProtocol::Dmx, 0});
        second = addUniverse({OutputProtocol::Dmx, 1});
        sacn = addUniverse({OutputProtocol::Sacn, 0});
        edit.commit();
    }
    activate();
    UniverseNameCache& names = nameCache;
    EXPECT_EQ(names.description(first), QStringLiteral("DMX 1"));
    QSignalSpy changed(&names, &UniverseNameCache::universeNameChanged);
    Archive::ObjectId remote = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(0);
        remote = add(device(114, 1));
        edit.commit();
    }
    // No events are processed between the commit and this check, so the announcement has to arrive
    // during the commit itself. The sACN universe is absent because its name stays the same.
    EXPECT_EQ(announced(changed), (std::vector<Archive::ObjectId>{first, second}));
    EXPECT_EQ(names.description(first), QStringLiteral("Local DMX 1"));
    // Only the full description gains the prefix; the short name is the same before and after.
    EXPECT_EQ(names.shortDescription(first), QStringLiteral("DMX 1"));
    EXPECT_EQ(names.description(second), QStringLiteral("Local DMX 2"));
    EXPECT_EQ(names.description(sacn), QStringLiteral("sACN 1"));

    // Without clearing, the two announcements from adding the device would be counted again with
    // those from removing it.
    changed.clear();
    {
        Archive::EditContext edit(0);
        Archive::removeObject(RemoteDevice::_getArrayId(), Archive::get(RemoteDevice::_getArrayId(), remote));
        edit.commit();
    }
    EXPECT_EQ(announced(changed), (std::vector<Archive::ObjectId>{first, second}));
    EXPECT_EQ(names.description(first), QStringLiteral("DMX 1"));
}

// The device of type 114 is there from the start, so the names already begin with "Local" and
// mirroring changes only the number: "Local DMX 1" becomes "Local DMX" and then returns.
TEST_F(UniverseNames, MirroringNamesTheFirstPortByItsProtocolAlone)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    Archive::ObjectId second = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        first = addUniverse({OutputProtocol::Dmx, 0});
        second = addUniverse({OutputProtocol::Dmx, 1});
        add(device(114, 1));
        edit.commit();
    }
    activate();
    UniverseNameCache& names = nameCache;
    QSignalSpy changed(&names, &UniverseNameCache::universeNameChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<Controller>(0)->setDmxMirrored(true);
        edit.commit();
    }
    EXPECT_EQ(announced(changed), std::vector<Archive::ObjectId>{first});
    EXPECT_EQ(names.description(first), QStringLiteral("Local DMX"));
    EXPECT_EQ(names.shortDescription(first), QStringLiteral("DMX"));
    // Only the mirrored port reads the mirroring.
    EXPECT_EQ(names.description(second), QStringLiteral("Local DMX 2"));

    // Renaming the controller goes through the same handler as mirroring, but no universe name
    // depends on it, so nothing may be announced.
    changed.clear();
    {
        Archive::EditContext edit(0);
        Archive::editObject<Controller>(0)->setUserName(QStringLiteral("Main"));
        edit.commit();
    }
    EXPECT_TRUE(changed.isEmpty());
    {
        Archive::EditContext edit(0);
        Archive::editObject<Controller>(0)->setDmxMirrored(false);
        edit.commit();
    }
    EXPECT_EQ(announced(changed), std::vector<Archive::ObjectId>{first});
    EXPECT_EQ(names.description(first), QStringLiteral("Local DMX 1"));
}

// A DALI universe's address holds an interface id and says nothing of the device. The cache has to
// find the device that lists the interface, and takes the port from the slot where it is listed.
TEST_F(UniverseNames, ADaliBusOfARemoteDeviceIsNamedByTheDeviceAndFollowsItsName)
{
    Archive::ObjectId bus1 = Archive::INVALID_OBJECT;
    Archive::ObjectId bus2 = Archive::INVALID_OBJECT;
    Archive::ObjectId host = Archive::INVALID_OBJECT;
    Archive::ObjectId local = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        // The interfaces are added first because both the device and the universe addresses need
        // their ids.
        const auto a = std::uint32_t(add(std::make_shared<DaliInterface>()));
        const auto b = std::uint32_t(add(std::make_shared<DaliInterface>()));
        const auto c = std::uint32_t(add(std::make_shared<DaliInterface>()));
        auto dali = device(115, 1, QStringLiteral("Corridor"));
        // Slots count from 0 and ports from 1, so slot 1 gives "Port 2" and slot 2 gives "Port 3".
        // Slot 0 is not set here.
        dali->setDaliInterfaceId(1, a);
        dali->setDaliInterfaceId(2, b);
        host = add(dali);
        bus1 = addUniverse({OutputProtocol::Dali, a});
        bus2 = addUniverse({OutputProtocol::Dali, b});
        // Interface c is listed by no device, so its universe belongs to the controller. It reads
        // "Local DALI" rather than "DALI" because a remote DALI device is present.
        local = addUniverse({OutputProtocol::Dali, c});
        edit.commit();
    }
    activate();
    UniverseNameCache& names = nameCache;
    EXPECT_EQ(names.description(bus1), QStringLiteral("Corridor Port 2"));
    EXPECT_EQ(names.shortDescription(bus1), QStringLiteral("Port 2"));
    EXPECT_EQ(names.description(bus2), QStringLiteral("Corridor Port 3"));
    EXPECT_EQ(names.description(local), QStringLiteral("Local DALI"));
    EXPECT_EQ(names.shortDescription(local), QStringLiteral("DALI"));

    // Renaming the device must reach both of its buses and leave out the local one, whose name
    // does not contain the device's.
    QSignalSpy changed(&names, &UniverseNameCache::universeNameChanged);
    {
        Archive::EditContext edit(0);
        Archive::editObject<RemoteDevice>(host)->setName(QStringLiteral("Hall"));
        edit.commit();
    }
    EXPECT_EQ(announced(changed), (std::vector<Archive::ObjectId>{bus1, bus2}));
    EXPECT_EQ(names.description(bus1), QStringLiteral("Hall Port 2"));
    changed.clear();
    {
        Archive::EditContext edit(0);
        // The controller a device belongs to is not part of any name here, so this edit must stay
        // silent even though it changes the same device.
        Archive::editObject<RemoteDevice>(host)->setController(1);
        edit.commit();
    }
    EXPECT_TRUE(changed.isEmpty());
    // A device without a name of its own is named by its kind and number.
    {
        Archive::EditContext edit(0);
        Archive::editObject<RemoteDevice>(host)->setName(QString());
        edit.commit();
    }
    EXPECT_EQ(names.description(bus1), QStringLiteral("Remote DALI 1 Port 2"));
}

// Follows the number of entries from activation to deactivation: one, two after the add, one after
// the removal, and none once the project is deactivated.
TEST_F(UniverseNames, EntriesFollowTheUniversesTheLanguageAndTheProject)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        first = addUniverse({OutputProtocol::Sacn, 0});
        edit.commit();
    }
    activate();
    UniverseNameCache& names = nameCache;
    EXPECT_EQ(names.entryCount(), 1u);
    QSignalSpy changed(&names, &UniverseNameCache::universeNameChanged);
    Archive::ObjectId added = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(0);
        added = addUniverse({OutputProtocol::Sacn, 4});
        edit.commit();
    }
    EXPECT_EQ(names.description(added), QStringLiteral("sACN 5"));
    {
        // A renumbered universe is named by its new number at once.
        Archive::EditContext edit(0);
        // The display number is the one shown, counted from 1. The universe was added with address
        // number 4 and read "sACN 5"; setting 9 gives "sACN 9", not 10.
        Archive::editObject<Universe>(added)->setDisplayNumber(9);
        edit.commit();
    }
    // The spy was not cleared after the universe was added, so this single announcement covers
    // both the add and the renumbering.
    EXPECT_EQ(announced(changed), (std::vector<Archive::ObjectId>{added}));
    EXPECT_EQ(names.description(added), QStringLiteral("sACN 9"));
    changed.clear();

    // The language has not actually changed and the texts stay the same, yet every entry is
    // announced, so listeners refresh without the cache comparing old and new.
    nameCache.retranslate();
    EXPECT_EQ(announced(changed), (std::vector<Archive::ObjectId>{first, added}));
    EXPECT_EQ(names.description(added), QStringLiteral("sACN 9"));
    {
        Archive::EditContext edit(0);
        Archive::removeObject(Universe::_getArrayId(), Archive::get(Universe::_getArrayId(), added));
        edit.commit();
    }
    EXPECT_EQ(names.description(added), QString());
    EXPECT_EQ(names.entryCount(), 1u);

    deactivate();
    EXPECT_EQ(names.entryCount(), 0u);
    EXPECT_EQ(names.description(first), QString());
}

// Two universes are renamed by one edit, but the proxy gathers the announcements and emits a
// single dataChanged when the event loop next runs.
TEST_F(UniverseNames, ThePatchListShowsTheShortNameAndRefreshesOncePerPass)
{
    Archive::ObjectId first = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        first = addUniverse({OutputProtocol::Dmx, 0});
        addUniverse({OutputProtocol::Dmx, 1});
        edit.commit();
    }
    activate();
    VeskoUniverseProxyModel proxy(nameCache);
    proxy.setSourceModel(&universes);
    ASSERT_EQ(proxy.rowCount(), 2);
    // This is a plain QModelIndex, not a persistent one. It can be read again after the edit only
    // because adding a device neither inserts nor removes universe rows.
    const QModelIndex row = proxy.mapFromSource(universes.index(universes.rowOfObject(first), 0));
    EXPECT_EQ(row.data(), QStringLiteral("DMX 1"));
    // The tool tip is the application's rich tool tip of the full description.
    EXPECT_EQ(row.data(Qt::ToolTipRole), toolTipWithShortcut(QStringLiteral("DMX 1"), QKeySequence(), QString()));

    QSignalSpy refreshed(&proxy, &QAbstractItemModel::dataChanged);
    {
        Archive::EditContext edit(0);
        add(device(114, 1));
        edit.commit();
    }
    // Nothing may be refreshed before events are processed; an immediate refresh would show up
    // here as one signal per renamed universe.
    EXPECT_TRUE(refreshed.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshed.size(), 1);
    // The row shows the short name, which does not change, so the refresh is visible only in the
    // tool tip, which is made from the full description.
    EXPECT_EQ(row.data(), QStringLiteral("DMX 1"));
    EXPECT_EQ(row.data(Qt::ToolTipRole), toolTipWithShortcut(QStringLiteral("Local DMX 1"), QKeySequence(), QString()));
}

// A universe renumbered in place (as Configure Outputs' Edit does) is named
// by its new number in the patch list and announced; before, the list and
// the patch page's heading kept the old number until the project reopened.
TEST_F(UniverseNames, ARenumberedUniverseIsNamedByItsNewNumber)
{
    Archive::ObjectId sacn = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        // This universe is never stored. It only turns display number 7 into the matching address,
        // so the test need not know how the two relate.
        Universe universe(0, {OutputProtocol::Sacn, 0});
        universe.setDisplayNumber(7);
        sacn = addUniverse(universe.getAddress());
        edit.commit();
    }
    activate();
    VeskoUniverseProxyModel proxy(nameCache);
    proxy.setSourceModel(&universes);
    const QModelIndex row = proxy.mapFromSource(universes.index(universes.rowOfObject(sacn), 0));
    ASSERT_EQ(row.data().toString(), QStringLiteral("7")) << "the list groups its rows under their protocol";

    // Here names is the spy on the cache, not the cache itself as in the other tests.
    QSignalSpy names(&nameCache, &UniverseNameCache::universeNameChanged);
    {
        Archive::EditContext edit(open->db());
        auto universe = Archive::editObject<Universe>(sacn);
        ASSERT_TRUE(universe);
        universe->setDisplayNumber(8);
        edit.commit();
    }
    // The cache announces during the commit, but the proxy waits for the event loop before it
    // refreshes its rows.
    QCoreApplication::processEvents();
    EXPECT_EQ(announced(names), std::vector<Archive::ObjectId>{sacn});
    EXPECT_EQ(row.data().toString(), QStringLiteral("8"));
}

// These texts come from TextUtils, not from the name cache. The project is never activated here,
// so they have to be made from the stored objects alone.
TEST_F(UniverseNames, OutputTextsNameTheProtocolAndNumberOrTheDeviceAndPort)
{
    std::vector<std::pair<Archive::ObjectId, const char*>> cases;
    Archive::ObjectId unnamed = Archive::INVALID_OBJECT;
    Archive::ObjectId touch = Archive::INVALID_OBJECT;
    {
        Archive::EditContext edit(open->db());
        cases.emplace_back(addUniverse({OutputProtocol::Dmx, 1}), "DMX universe 2");
        cases.emplace_back(addUniverse({OutputProtocol::ArtNet, 0x0123}), "Art-Net Net 1 Sub-Net 2 Universe 3");
        // A KiNET universe with no supply gets a sentence of its own, whereas the SDI universe
        // below, whose device 4000 does not exist, gives an empty text.
        cases.emplace_back(addUniverse({OutputProtocol::Kinet, 0xFFFFFFFFu, 0}), "No power supply assigned");
        const auto node = std::uint32_t(add(device(109, 2, QStringLiteral("Stage"))));
        cases.emplace_back(addUniverse({OutputProtocol::JdzDmx, node, 3}), "Stage (DMX port 4)");
        cases.emplace_back(addUniverse({OutputProtocol::JdzSdi, 4000, 0}), "");
        unnamed = add(device(114, 5));
        // This address has no port, so the text is the device's name alone, without the "(DMX port
        // 4)" part that the node above gets.
        cases.emplace_back(addUniverse({OutputProtocol::QvnDmx, std::uint32_t(unnamed)}), "Remote DMX 5");
        // A protocol value outside the known ones still yields a usable text: the name falls back
        // to "Unknown" and the number is shown from 1, so 7 reads as 8.
        cases.emplace_back(addUniverse({OutputProtocol(4096), 7}), "Unknown universe 8");
        touch = add(device(116, 0));
        edit.commit();
    }
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextUtils::universeName(id, false), QString::fromUtf8(text));
    }
    // With true the text is the number alone. DMX is counted from 1, so 1 gives "2", while Art-Net
    // gives its raw value, 0x0123 as "291".
    EXPECT_EQ(TextUtils::universeName(cases[0].first, true), QStringLiteral("2"));
    EXPECT_EQ(TextUtils::universeName(cases[1].first, true), QStringLiteral("291"));
    EXPECT_EQ(TextUtils::universeName(0xFFFFFFFFu, false), QString());
    EXPECT_EQ(TextUtils::outputProtocolName(4096), QStringLiteral("Unknown"));
    // A type told apart without a number is named by the type alone.
    EXPECT_FALSE(TextUtils::remoteDeviceName(touch).contains(QStringLiteral("number")));
    // An empty name would also pass the check above, so this one makes sure that there is a name
    // at all.
    EXPECT_FALSE(TextUtils::remoteDeviceName(touch).isEmpty());
}

} // namespace UniverseNameCacheTestFile
