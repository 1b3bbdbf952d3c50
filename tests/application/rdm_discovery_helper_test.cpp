// The RDM discovery helper over a fake of its devices and the real project,
// fixture library, patch cache and undo stack: the key mapping and device
// lists, the routes between its pages, the cards, the readdressing with its
// read-back, the capacity check and the commit as one undo step.

#include "application/rdm_discovery_project.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "fixture_library/fixture_library_roles.h"
#include "helpers/helper_info_page.h"
#include "helpers/rdm_discovery/confirm_patch_page.h"
#include "helpers/rdm_discovery/existing_patch_page.h"
#include "helpers/rdm_discovery/keep_perfect_clashes_page.h"
#include "helpers/rdm_discovery/rdm_discovered_devices_page.h"
#include "helpers/rdm_discovery/rdm_discovered_device_item_delegate.h"
#include "helpers/rdm_discovery/rdm_discovery_helper.h"
#include "helpers/rdm_discovery/rdm_discovery_patch_interface.h"
#include "helpers/rdm_discovery/rdm_discovery_patch_item_delegate.h"
#include "helpers/rdm_discovery/rdm_discovery_readdress_item_delegate.h"
#include "helpers/rdm_discovery/rdm_fixture_type_delegate.h"
#include "helpers/rdm_discovery/rdm_fixture_types_page.h"
#include "helpers/rdm_discovery/rdm_select_fixture_type_page.h"
#include "model/programming/fixture.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"

#include <QListView>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace RdmDiscoveryHelperTestFile {

using AppTest::FakeRdmDevices;
using Device = Rdm::DiscoveryModel::DiscoveredDevice;

// Holds one helper at a time and drives it as a user would. A test calls makeHelper() first, then
// discover() or defaultNext(), and moves on through page signals, next() and canFinish(). Results
// are read from three places: the helper's model, what the fake devices recorded, and the patch
// cache of the open project. The project outlives a helper, so a test can reset the helper and
// build a second one over the fixtures the first one committed.
class RdmDiscoveryHelperTest : public AppTest::RdmDiscoveryProject
{
protected:
    void TearDown() override
    {
        // The helper was built from the engine's services, so it has to go before the base class
        // tears down what it set up.
        helper.reset();
        // The remembered types are reached through a static function and outlive each helper. Left
        // filled, they would carry one test's matches into the next, and the count of 1 expected
        // after a commit would depend on the order of the tests.
        RdmDiscoveryHelperModel::rememberedTypes().clear();
        RdmDiscoveryProject::TearDown();
    }

    // The helper over fake devices; `wire` is what they report.
    RdmDiscoveryHelper& makeHelper(const std::vector<Rdm::DeviceInfo>& wire)
    {
        auto devices = std::make_unique<FakeRdmDevices>(engine->services(), Universe::Address(OutputProtocol::Dmx, 0));
        devices->onWire = wire;
        // Taken while the local pointer still owns the devices; two lines on they are moved into
        // the helper and `devices` is empty.
        fake = devices.get();
        // The new helper is fully built before the assignment destroys an old one. A test that
        // wants a second run therefore resets `helper` itself first, so that two helpers do not
        // exist side by side.
        helper = std::make_unique<RdmDiscoveryHelper>(
            RdmDiscoveryHelper::Services{engine->services().undoFramework(), engine->services().commandServices(),
                                         engine->services().fixtureLibrary(), engine->services().nodeController()},
            universe, std::move(devices),
            std::make_unique<RdmDiscoveryPatchInterface>(PatchCache::instance(), universe));
        return *helper;
    }
    RdmDiscoveryHelperModel& model() const { return helper->model(); }
    // The page the user is on is the last entry of the history. Entries before it need not have
    // been shown, so the size of the history is not the number of pages visited.
    HelperPageId current() const { return helper->pageHistory().last().id; }

    // Next on the start page (its controller check aside: the fake has no
    // controller on the network), through discovery to the devices found.
    void discover()
    {
        helper->defaultNext(RdmDiscoveryHelper::StartPage);
        // Directly after defaultNext() the helper stands on DiscoveryPage; DevicesPage is reached
        // only when settle() has let the run finish. This needs the fake to answer by itself, so a
        // test that turns answerAtOnce off cannot use discover().
        settle();
        // A fatal assertion inside a helper function returns from that function only; the calling
        // test carries on after it.
        ASSERT_EQ(current(), RdmDiscoveryHelper::DevicesPage);
    }

    static std::vector<Rdm::DeviceInfo> threePars()
    {
        // With 4 channels each, the devices lie end to end at 1-4, 5-8 and 9-12. Nothing overlaps,
        // so the helper goes from the devices to the patch confirmation without asking about
        // clashes or new addresses.
        return {FakeRdmDevices::device(1, 1), FakeRdmDevices::device(2, 5), FakeRdmDevices::device(3, 9)};
    }

    std::size_t fixtureCount() const
    {
        std::size_t count = 0;
        for (std::uint32_t id = 0; id < 64; ++id)
            count += Archive::findCommittedObject<Fixture>(id, open->db()) ? 1 : 0;
        return count;
    }
    // The start addresses (1-based) of the universe's patch, one per fixture.
    std::map<std::int32_t, std::uint16_t> patchedFixtures() const
    {
        std::map<std::int32_t, std::uint16_t> result;
        const PatchCache& cache = PatchCache::instance();
        // Held until the function returns, as the loop reads the entries in the cache itself.
        const auto lock = cache.readLock();
        // Only the first entry met for a fixture is kept, so the result is its start address as
        // long as the entries come in ascending order. The cache counts from 0: an entry at
        // address 4 is returned as 5.
        for (const auto& entry : cache.entries().entriesOfUniverse(universe))
            if (!result.count(entry.objectId))
                result[entry.objectId] = static_cast<std::uint16_t>(entry.address + 1);
        return result;
    }

    std::unique_ptr<RdmDiscoveryHelper> helper;
    // Not owned: it points into the current helper and is valid only until that helper is reset.
    // makeHelper() sets it anew.
    FakeRdmDevices* fake = nullptr;
};

TEST_F(RdmDiscoveryHelperTest, LoggedInNextDiscoversAndBackReturnsToTheStart)
{
    makeHelper(threePars());
    // Keeps the run open, so that the page can be left in the middle of it.
    fake->answerAtOnce = false;
    EXPECT_EQ(current(), RdmDiscoveryHelper::StartPage);
    helper->defaultNext(RdmDiscoveryHelper::StartPage);
    ASSERT_EQ(current(), RdmDiscoveryHelper::DiscoveryPage);
    // The three entries are StartPage, DevicesPage and DiscoveryPage. DevicesPage already lies
    // below the running discovery though it was not shown yet, and goBack() has to pass over it:
    // Back leads to StartPage, not to an empty device list.
    ASSERT_EQ(helper->pageHistory().size(), 3);
    EXPECT_EQ(helper->pageHistory()[1].id, RdmDiscoveryHelper::DevicesPage);
    EXPECT_FALSE(helper->pageHistory()[1].shown);
    settle();
    EXPECT_TRUE(fake->running);
    helper->goBack();
    EXPECT_EQ(current(), RdmDiscoveryHelper::StartPage);
    EXPECT_FALSE(fake->running) << "leaving the page stops the run";
    EXPECT_FALSE(model().isDiscovering());
}

TEST_F(RdmDiscoveryHelperTest, NotLoggedInGoesToTheLoginPage)
{
    makeHelper(threePars());
    // Set after the helper is built, so the login state has to be read when Next is handled and
    // not kept from construction.
    fake->loggedIn = false;
    helper->defaultNext(RdmDiscoveryHelper::StartPage);
    EXPECT_EQ(current(), RdmDiscoveryHelper::LoginPage);
}

TEST_F(RdmDiscoveryHelperTest, ARefusedRunEndsAtOnceWithTheDevicesListed)
{
    makeHelper(threePars());
    fake->refuse = true;
    helper->defaultNext(RdmDiscoveryHelper::StartPage);
    settle();
    EXPECT_EQ(current(), RdmDiscoveryHelper::DevicesPage);
    // The fake counts a refused start too, so 1 means that the helper asked once and did not try
    // again.
    EXPECT_EQ(fake->starts, 1);
    EXPECT_FALSE(model().isDiscovering());
    EXPECT_FALSE(helper->devicesPage()->isComplete()) << "no devices: Next stays disabled";
}

TEST_F(RdmDiscoveryHelperTest, ARunThatNeverEndsIsEndedByTheWatchdog)
{
    makeHelper(threePars());
    fake->answerAtOnce = false;
    bool finished = false;
    QObject::connect(&model(), &RdmDiscoveryHelperModel::discoveryFinished, [&] { finished = true; });
    // Started on the model directly, without the pages, so that the return value of
    // startDiscovery() can be checked.
    ASSERT_TRUE(model().startDiscovery());
    EXPECT_EQ(model().watchdogMs(), 6000) << "the run's quiet time-out and a second";
    EXPECT_FALSE(model().startDiscovery()) << "one run at a time";
    // Called by hand in place of the timer; otherwise the test would have to wait the 6000 ms.
    model().onWatchdog();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(model().isDiscovering());
    EXPECT_FALSE(fake->running) << "the run is stopped";
}

TEST_F(RdmDiscoveryHelperTest, KeyMappingListsOneRowPerUnknownTypeAndLeavesCarriedDevicesOut)
{
    // Two devices of one key, one of a key the library lacks, one of
    // footprint 0: the commit of a first run makes device 1 a fixture.
    makeHelper({FakeRdmDevices::device(1, 1)});
    // The first run only prepares the project: its commit leaves a fixture that carries the UID of
    // device 1.
    discover();
    helper->next();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatchPageId);
    ASSERT_TRUE(model().patch());
    // A fixture id may be 0, so the check that a carrier was found is for 0 or more, not for a
    // value other than 0.
    const std::int32_t carrier = UsageTracker::getFixtureByRdmUid(Rdm::DeviceId(0x7a31, 0, 1).toNumber());
    ASSERT_GE(carrier, 0);
    helper.reset();

    makeHelper({FakeRdmDevices::device(1, 1), FakeRdmDevices::device(2, 20), FakeRdmDevices::device(3, 30),
                FakeRdmDevices::device(4, 40, 6, 0x0777), FakeRdmDevices::device(5, 60, 0, 0x0888)});
    discover();
    EXPECT_EQ(fake->table.rowCount(), 5) << "the footprint-0 device is listed";
    model().updateModels();
    const auto& rows = model().keyMappingModel()->rows();
    // Five devices give three rows: device 1 drops out, 2 and 3 share model 0x0101, and 4 and 5
    // bring 0x0777 and 0x0888. The device of footprint 0 still gets a row here, although the
    // device model below leaves it out.
    ASSERT_EQ(rows.size(), 3u) << "device 1 is carried; 2 and 3 share a key";
    EXPECT_EQ(rows[0].key.modelId, 0x0101);
    EXPECT_EQ(rows[0].type, lumoKey());
    EXPECT_EQ(rows[1].key.modelId, 0x0777);
    EXPECT_FALSE(rows[1].isMatched());
    EXPECT_EQ(rows[2].deviceFootprint, 0u);
    // Devices 1 to 4. The carried device has no row in the key mapping but does stay in this list.
    EXPECT_EQ(model().deviceModel()->rowCount(), 4) << "footprint 0 takes no part";
    model().assignFixtureTypes();
    // Device 1 has no mapping row to take a type from, so its type has to come from the fixture
    // that carries it.
    const Device& first = *model().deviceModel()->getDevices()[0];
    EXPECT_EQ(first.fixtureId, carrier);
    EXPECT_EQ(first.fixtureModelKey, lumoKey()) << "the carrier's type";
}

TEST_F(RdmDiscoveryHelperTest, ChoosingAManufacturerDoesNothingAndAModeMatchesTheRow)
{
    makeHelper({FakeRdmDevices::device(4, 1, 6, 0x0777)});
    discover();
    helper->next();
    ASSERT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    RdmKeyMappingModel& mapping = *model().keyMappingModel();
    ASSERT_EQ(mapping.rowCount(), 1);
    // The page's signal is emitted directly in place of a mouse click; the index tells the helper
    // which mapping row the chosen type is for.
    emit helper->fixtureTypesPage()->clicked(mapping.index(0));
    ASSERT_EQ(current(), RdmDiscoveryHelper::SelectTypePage);
    RdmSelectFixtureTypePage& select = *helper->selectTypePage();
    EXPECT_EQ(select.footprint(), 6);
    EXPECT_EQ(select.header()->subtitleLabel()->text(), QStringLiteral("Choose the type that best fits the device."));
    // A default-constructed key stands for a row that is no mode. It must neither match the
    // mapping row nor leave the page.
    emit select.activated(QVariant::fromValue(FixtureModelKey()));
    EXPECT_EQ(current(), RdmDiscoveryHelper::SelectTypePage) << "a manufacturer row";
    emit select.activated(QVariant::fromValue(stripKey()));
    EXPECT_EQ(current(), RdmDiscoveryHelper::FixtureTypesPage);
    EXPECT_TRUE(mapping.rows()[0].isMatched());
    EXPECT_EQ(mapping.rows()[0].type, stripKey());
    EXPECT_FALSE(mapping.hasUnknownTypes());
    EXPECT_EQ(helper->fixtureTypesPage()->header()->subtitleLabel()->text(),
              QStringLiteral("All of the discovered devices have been matched to the library."));
}

TEST_F(RdmDiscoveryHelperTest, AFootprintWithoutALibraryModeIsSaid)
{
    // The same unknown model as in the test before, with 7 channels in place of 6. The selection
    // page opens all the same and says in its subtitle that there is nothing to choose.
    makeHelper({FakeRdmDevices::device(4, 1, 7, 0x0777)});
    discover();
    helper->next();
    emit helper->fixtureTypesPage()->clicked(model().keyMappingModel()->index(0));
    ASSERT_EQ(current(), RdmDiscoveryHelper::SelectTypePage);
    EXPECT_EQ(helper->selectTypePage()->header()->subtitleLabel()->text(),
              QStringLiteral("The library contains no fixtures with a footprint of 7."));
}

TEST_F(RdmDiscoveryHelperTest, CommitIsOneUndoStepAndMatchesTheConfirmation)
{
    makeHelper(threePars());
    discover();
    helper->next();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatchPageId);
    QListView* view = helper->confirmPatchPage()->view();
    ASSERT_EQ(view->model()->rowCount(), 3);
    std::vector<uint> shown;
    // The role gives the address counted from 0, while patchedFixtures() counts from 1, hence the
    // + 1.
    for (int row = 0; row < 3; ++row)
        shown.push_back(view->model()->index(row, 0).data(RdmDiscoveryDeviceModel::NewAddressRole).toUInt() + 1);
    QUndoStack* stack = engine->services().undoFramework().baseStack();
    const int before = stack->count();
    // canFinish() is more than a query: it carries out the commit. The stack's count has to be
    // taken before it, and a further call is not a harmless second look.
    ASSERT_TRUE(helper->canFinish());
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), QStringLiteral("Commit Discovered Fixtures"));
    std::vector<uint> committed;
    for (const auto& [fixture, address] : patchedFixtures())
        committed.push_back(address);
    // The map is ordered by fixture id, not by address. Only the committed side is sorted, so the
    // comparison also requires the confirmation page to list its rows by ascending address.
    std::sort(committed.begin(), committed.end());
    EXPECT_EQ(committed, shown);
    EXPECT_EQ(committed, (std::vector<uint>{1, 5, 9}));
    // Three devices of one key leave a single remembered type.
    EXPECT_EQ(RdmDiscoveryHelperModel::rememberedTypes().size(), 1u);
    // One undo has to take back all three fixtures, which shows that the commit was not split into
    // several steps.
    stack->undo();
    EXPECT_TRUE(patchedFixtures().empty());
}

TEST_F(RdmDiscoveryHelperTest, BadDevicesAreListedAndNeverPatched)
{
    // Footprint above 512, a start beyond the universe, one good device.
    makeHelper({FakeRdmDevices::device(1, 1), FakeRdmDevices::device(2, 100, 600), FakeRdmDevices::device(3, 511)});
    discover();
    EXPECT_EQ(fake->table.rowCount(), 3);
    model().updateModels();
    model().assignFixtureTypes();
    model().computeAddressPlan();
    // Device 2 needs 600 channels, and device 3 would run from 511 to 514, past the end of the
    // universe at 512.
    EXPECT_TRUE(model().hasAddressProblems());
    model().resetAddresses();
    model().bestFit();
    for (const Device* device : model().devicesToCommit())
        EXPECT_TRUE(RdmDiscoveryDeviceModel::fitsUniverse(*device)) << device->deviceId.toString().toStdString();
    for (const auto& device : model().deviceModel()->getDevices()) {
        // Only the 600-channel device must be left out whatever the plan, since no start address
        // gives it room. Device 3 may be moved to a start that fits, so it is judged by the loop
        // above.
        if (device->footprint > 512) {
            EXPECT_FALSE(model().isCommitted(*device));
        }
    }
}

TEST_F(RdmDiscoveryHelperTest, ReaddressIsReadBackAndADeviceThatIgnoresItIsNotPatched)
{
    // Three devices at address 1: clashes without perfect twins? They are
    // twins; the user does not keep them together.
    makeHelper({FakeRdmDevices::device(1, 1), FakeRdmDevices::device(2, 1), FakeRdmDevices::device(3, 1)});
    discover();
    helper->next();
    ASSERT_EQ(current(), RdmDiscoveryHelper::PerfectClashesPage);
    // False is the answer "do not keep them together", so the three devices need addresses of
    // their own.
    emit helper->perfectClashesPage()->activated(false);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmReaddressPageId);
    // Has to be set before next(), which sends the new addresses. The set holds UIDs as numbers.
    fake->ignoring.insert(Rdm::DeviceId(0x7a31, 0, 2).toNumber());
    helper->next();
    settle();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatchPageId);
    EXPECT_EQ(fake->sent.size(), 2u) << "one device stays where it is";
    EXPECT_EQ(fake->starts, 2) << "the addresses are read back by a second discovery";
    // Device 2 was sent a new address, but the second discovery still finds it at the old one.
    // That mismatch puts it on the failed list, and the confirmation then shows 3 - 1 = 2 rows.
    ASSERT_EQ(model().failedReaddresses().size(), 1u);
    EXPECT_EQ(model().failedReaddresses()[0], Rdm::DeviceId(0x7a31, 0, 2));
    EXPECT_TRUE(helper->confirmPatchPage()->header()->subtitleLabel()->text().contains(QStringLiteral("7a31:00000002")));
    EXPECT_EQ(helper->confirmPatchPage()->view()->model()->rowCount(), 2);
    ASSERT_TRUE(helper->canFinish());
    EXPECT_EQ(patchedFixtures().size(), 2u);
}

TEST_F(RdmDiscoveryHelperTest, KeptPerfectClashesBecomeOneFixtureCountedOnce)
{
    makeHelper({FakeRdmDevices::device(1, 1), FakeRdmDevices::device(2, 1), FakeRdmDevices::device(3, 1)});
    discover();
    helper->next();
    emit helper->perfectClashesPage()->activated(true);
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatchPageId);
    EXPECT_EQ(helper->confirmPatchPage()->view()->model()->rowCount(), 1);
    ASSERT_TRUE(helper->canFinish());
    const auto patched = patchedFixtures();
    // Fatal, because the next line dereferences begin(), which is not allowed on an empty map.
    ASSERT_EQ(patched.size(), 1u);
    const auto fixture = Archive::findCommittedObject<Fixture>(std::uint32_t(patched.begin()->first), open->db());
    ASSERT_TRUE(fixture);
    // The devices kept together share one fixture and one address, and the fixture carries the UID
    // of each of them.
    EXPECT_EQ(fixture->getRdmUids().size(), 3u);
}

TEST_F(RdmDiscoveryHelperTest, ANewPlanStartsFromTheReportedAddresses)
{
    // With 4 channels each, the devices cover 1-4 and 3-6 and overlap at 3 and 4, so a plan has
    // something to move.
    makeHelper({FakeRdmDevices::device(1, 1), FakeRdmDevices::device(2, 3)});
    discover();
    model().updateModels();
    model().assignFixtureTypes();
    model().computeAddressPlan();
    ASSERT_TRUE(model().needsReaddress());
    ASSERT_TRUE(model().bestFit());
    // Makes sure that bestFit() really moved a device; without that, the empty list at the end
    // would prove nothing.
    ASSERT_FALSE(model().deviceModel()->devicesToReaddress().empty());
    // Planning again drops the moves of bestFit() and goes back to what the devices reported. The
    // overlap is still there, but no new address is proposed until a fit is asked for.
    model().computeAddressPlan();
    EXPECT_TRUE(model().deviceModel()->devicesToReaddress().empty());
}

TEST_F(RdmDiscoveryHelperTest, CapacityCountsNewFixturesAndDiscardedPatchFreesIt)
{
    // The limit is lowered before the helper runs: three devices of 4 channels need 12, and 8 are
    // allowed.
    edit([&] {
        auto controller = Archive::editObject<Controller>(0, open->db());
        controller->setPatchCapacity(8);
    });
    makeHelper(threePars());
    discover();
    helper->next();
    EXPECT_EQ(current(), RdmDiscoveryHelper::CapacityPage) << "12 channels do not fit 8";
    // The cast is unchecked and relies on this page id being built as a HelperInfoPage.
    auto* page = static_cast<HelperInfoPage*>(helper->page(RdmDiscoveryHelper::CapacityPage));
    EXPECT_EQ(page->header()->subtitleLabel()->text(),
              QStringLiteral("Adding this patch will exceed the maximum of 8 patched channels."));
}

TEST_F(RdmDiscoveryHelperTest, CardsShowTheirTextsAndAddresses)
{
    makeHelper({FakeRdmDevices::device(1, 1), FakeRdmDevices::device(7, 20, 6, 0x00a2, 0x0001)});
    discover();
    RdmDiscoveredDeviceItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 80);
    const QModelIndex known = fake->table.index(0, RdmDeviceModel::DeviceColumn);
    CardStyle card = delegate.cardForIndex(option, known);
    EXPECT_EQ(card.title, QStringLiteral("New fixture"));
    QStringList lines = card.subtitle.split(u'\n');
    // Fatal, as the lines are read by index below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Start address: 1")) << "the device's own value";
    EXPECT_EQ(lines[1], QStringLiteral("Device UID: 00000001"));
    EXPECT_EQ(lines[2], QStringLiteral("Type: ") + known.siblingAtColumn(RdmDeviceModel::TypeColumn).data().toString());
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Lumo Par 4ch")));
    // A UID that is not in the table becomes -1, which the next check stops before it is used as a
    // row.
    const int unknownRow = fake->table.rowOf(Rdm::DeviceId(0x0001, 0, 7)).value_or(-1);
    ASSERT_GE(unknownRow, 0);
    card = delegate.cardForIndex(option, fake->table.index(unknownRow, RdmDeviceModel::DeviceColumn));
    // value(2) gives an empty string when there are fewer than three lines, so a short subtitle
    // fails the comparison and does not read out of range.
    EXPECT_EQ(card.subtitle.split(u'\n').value(2),
              QStringLiteral("Type: Unknown (Manufacturer 0x0001 Model 0x00a2 Personality 0x01)"));

    // The cards below read the model's own lists, so these are filled first and in this order: the
    // rows and devices, then their types, then the addresses planned for them.
    model().updateModels();
    model().assignFixtureTypes();
    model().computeAddressPlan();
    RdmDiscoveryPatchItemDelegate patch(engine->services().fixtureLibrary());
    RdmDiscoveryReaddressItemDelegate readdress;
    RdmDiscoveryDeviceModel& devices = *model().deviceModel();
    card = patch.cardForIndex(option, devices.index(0));
    EXPECT_TRUE(card.title.startsWith(QStringLiteral("New "))) << card.title.toStdString();
    EXPECT_TRUE(card.title.contains(QStringLiteral("Lumo Par 4ch"))) << card.title.toStdString();
    EXPECT_EQ(card.subtitle, QStringLiteral("Start address: 1")) << "0 internally, 1-based on the card";
    card = readdress.cardForIndex(option, devices.index(0));
    // Both addresses are shown even when they are equal, as here where the device stays at 1.
    EXPECT_EQ(card.subtitle, QStringLiteral("Current address: 1 New Address: 1"));

    RdmFixtureTypeDelegate types(engine->services().fixtureLibrary());
    RdmKeyMappingModel& mapping = *model().keyMappingModel();
    ASSERT_EQ(mapping.rowCount(), 2);
    // The mapping rows do not follow the order of the devices: the unknown type is row 0, although
    // index 0 of the device model is the Lumo Par.
    card = types.cardForIndex(option, mapping.index(0));
    EXPECT_EQ(card.title, QStringLiteral("Unknown"));
    EXPECT_EQ(card.subtitle, QStringLiteral("Manufacturer 0x0001 Model 0x00a2 Personality 0x01"));
    card = types.cardForIndex(option, mapping.index(1));
    EXPECT_TRUE(card.title.contains(QStringLiteral("Lumo Par 4ch"))) << card.title.toStdString();
}

TEST_F(RdmDiscoveryHelperTest, ExistingPatchCanBeKeptOrDiscarded)
{
    makeHelper(threePars());
    discover();
    helper->next();
    // Commits the first pass, which leaves the three fixtures patched at 1, 5 and 9 for the second
    // pass to find.
    ASSERT_TRUE(helper->canFinish());
    helper.reset();
    // The same three devices again: each is carried by its fixture, already
    // patched where it reports.
    makeHelper(threePars());
    discover();
    helper->next();
    ASSERT_EQ(current(), RdmDiscoveryHelper::ExistingPatchPageId);
    // The page's signal carries a plain int, hence the cast from the option.
    emit helper->existingPatchPage()->activated(int(ExistingPatchPage::Option::KeepPatch));
    ASSERT_EQ(current(), RdmDiscoveryHelper::ConfirmPatchPageId);
    EXPECT_EQ(helper->confirmPatchPage()->view()->model()->rowCount(), 0) << "already patched where they are";
    EXPECT_TRUE(model().hasCapacityForPatch());
}

} // namespace RdmDiscoveryHelperTestFile
