// Live output of an opened project to its controller, played on loopback:
// the running engine's frames reach the controller while live output is on
// and stop when it ends, however it ends.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/live_output_manager.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "application/engine_fixture.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/live_output_overrides.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "models/patch_model.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "output/live_output.h"
#include "helpers/enable_live_output/enable_live_output_finish_page.h"
#include "helpers/enable_live_output/enable_live_output_helper.h"
#include "helpers/enable_live_output/enable_live_output_start_page.h"
#include "helpers/enable_live_output/enable_patch_highlight_helper.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "pellin_core/progress_handler.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"
#include "widgets/browser.h"
#include "widgets/password_widget.h"
#include "widgets/selection_context_widget.h"
#include "style/vesko_tab_widget.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include "node_network/fake_controller.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace LiveOutputTestFile {

using AppTest::OpenProject;

constexpr std::uint8_t ControllerType = 7;
const QString Serial = QStringLiteral("LIVE-1");
constexpr std::uint16_t Port = 2;
constexpr std::uint16_t StartChannel = 10;
constexpr std::uint8_t ConstantLevel = 77;
constexpr int ConstantChannel = 3;

const auto LiveOutputType = static_cast<std::uint16_t>(MessageType::LIVE_OUTPUT);

class LiveOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        open = std::make_unique<OpenProject>(engine->services().flavour());
        ASSERT_TRUE(open->created);
        addPatchedController();
        addMoreOutputs();
        open->beforeClose = [this] {
            if (engine->isProjectActive())
                deactivate();
        };
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->activateProject(&open->project, open->project.folderPath(), progress);
        // As a simulation does when it starts: the engine ticks and outputs.
        PlaybackAPI::resumeTicks(PlaybackEngine::get());
        PlaybackAPI::setClockPaused(PlaybackEngine::get(), false);
        PlaybackAPI::waitForCommands(PlaybackEngine::get());
        // and live output hears that it plays: stopped, nothing leaves.
        manager().setSimulationState(true, false);
    }
    void TearDown() override
    {
        open.reset();
        fake.reset();
    }

    void deactivate()
    {
        ProgressHandler progress(nullptr, nullptr, nullptr);
        engine->deactivateProject(progress);
    }

    // Controller 0 with one DMX port: a fixture whose element holds a constant
    // level on its fourth channel, patched from channel 10.
    void addPatchedController()
    {
        Archive::EditContext edit;
        auto controller = std::make_shared<Controller>();
        controller->setModelType(ControllerType);
        controller->setSerialNumber(0, Serial);
        Archive::ObjectId controllerId = 0;
        Archive::addObject(Controller::_getArrayId(), controllerId, Archive::PointerBase(controller));

        FixtureModelElement element;
        element.patchPoints = {{0, 5}};
        element.constantChannels = {{ConstantChannel, ConstantLevel}};
        auto model = std::make_shared<FixtureModel>();
        model->addElement(element);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));

        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId fixtureId = 1;
        fixture->setObjectId(fixtureId);
        ASSERT_TRUE(fixture->initialiseFromModel(modelId));
        const std::uint32_t elementId = fixture->getElementIds().at(0);
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));

        auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, Port));
        PatchRecord record;
        record.objectId = elementId;
        record.value = 0;
        record.startChannel = StartChannel;
        record.channelCount = 5;
        universe->addPatchRecord(record);
        Archive::ObjectId universeId = 1;
        universe->setObjectId(universeId);
        Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        edit.commit();
    }

    // What a test's project holds beyond the DMX port, added before it opens.
    virtual void addMoreOutputs() {}

    NodeController& nodes() { return engine->services().nodeController(); }
    LiveOutputManager& manager() { return engine->liveOutputManager(); }
    // The fixtures selected, as the plan, the browser or the patch grid select them.
    void select(std::initializer_list<std::uint32_t> fixtures)
    {
        VeskoSelectionManager& selection = engine->services().selectionManager();
        Pellin::Bitvector ids(std::max<std::size_t>(selection.capacity(VeskoSelectionManager::Fixtures), 64));
        for (const std::uint32_t id : fixtures)
            ids.set(id);
        selection.selectFixtures(ids, SelectionManager::ClearAndSelect);
    }
    NodeKey key() const { return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), Serial); }

    // The project's controller found on loopback with an administrator's
    // session up, reporting that it runs `project`.
    void controllerOnline(const QUuid& project, SecurityGroup session = SecurityGroup::Administration)
    {
        fake = std::make_unique<FakeController>();
        fake->greeting = [session] {
            NetMessage message;
            buildAuthentication(message, session, 1);
            return message.toByteArray();
        }();
        DiscoveryInfo info;
        info.type = ControllerType;
        info.sender = QHostAddress::LocalHost;
        info.port = fake->port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = ControllerFirmware;
        nodes().nodeDiscovered(key(), info);
        ASSERT_TRUE(waitUntil([&] {
            return nodes().isConnected(key()) && (session != SecurityGroup::Administration || nodes().isAuthenticated(key()));
        }));
        report(project);
    }
    // The controller's STATUS, over its session.
    void report(const QUuid& project, std::uint32_t moreBits = 0)
    {
        ControllerStatus status;
        status.statusValue1 = NodeInfo::ProjectRunningBit | moreBits;
        status.projectUuid = project;
        NetMessage message;
        buildStatus(message, status);
        fake->send(message);
        ASSERT_TRUE(waitUntil([&] {
            const NodeInfo record = nodes().nodeInfo(key());
            return record.status.projectUuid == project && record.status.statusValue1 == status.statusValue1;
        }));
    }

    // The live-output records the controller received so far.
    std::vector<QByteArray> records() const
    {
        std::vector<QByteArray> found;
        for (const QByteArray& frame : fake->ofType(LiveOutputType)) {
            if (const std::uint8_t* record = readLiveOutputRecord(NetMessageView(frame)))
                found.emplace_back(reinterpret_cast<const char*>(record), int(LiveOutputRecordSize));
        }
        return found;
    }
    // The end-of-live-output messages received so far, each for `project`.
    int ends(const QUuid& project) const
    {
        int count = 0;
        for (const QByteArray& frame : fake->ofType(LiveOutputType)) {
            const NetMessageView view(frame);
            if (!readLiveOutputRecord(view)) {
                EXPECT_EQ(frame.size(), 30);
                EXPECT_EQ(view.uuid(12), project);
                ++count;
            }
        }
        return count;
    }
    // Lets queued frames arrive, then tells whether any more came.
    bool recordsStill(std::size_t before)
    {
        QCoreApplication::sendPostedEvents();
        waitUntil([] { return false; }, 300);
        return records().size() > before;
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<FakeController> fake;
};

std::uint8_t at(const QByteArray& record, int offset)
{
    return static_cast<std::uint8_t>(record.at(offset));
}

TEST_F(LiveOutput, TheControllerReceivesTheEnginesFramesWhileLiveOutputIsOn)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    EXPECT_EQ(manager().watchedKey(), key());
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotUsable);
    controllerOnline(project);
    ASSERT_EQ(manager().controllerStatus(), LiveOutputManager::Usable);
    ASSERT_TRUE(PlaybackEngine::get().isRunning());

    manager().liveOutputAction()->setChecked(true);
    EXPECT_EQ(manager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_EQ(OutputLive::liveOutputReceiver(), &nodes());
    // The engine keeps ticking: several frames arrive for the patched DMX
    // port (the ports below it leave too, as zeros), each the full record
    // with the fixture's constant level in its channel.
    auto patchedPort = [&] {
        std::vector<QByteArray> found;
        for (const QByteArray& record : records()) {
            EXPECT_EQ((at(record, 0) << 8) | at(record, 1), int(OutputProtocol::Dmx));
            if (((at(record, 66) << 8) | at(record, 67)) == Port)
                found.push_back(record);
        }
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return patchedPort().size() >= 3; }));
    for (const QByteArray& record : patchedPort()) {
        EXPECT_EQ(at(record, 2), 0xFF); // every channel is live
        EXPECT_EQ(at(record, 68 + StartChannel + ConstantChannel), ConstantLevel);
        EXPECT_EQ(at(record, 68 + StartChannel + ConstantChannel - 1), 0);
    }
    EXPECT_EQ(ends(project), 0);

    manager().liveOutputAction()->setChecked(false);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
    const std::size_t before = records().size();
    EXPECT_FALSE(recordsStill(before));

    // Switched on again, the frames come back.
    manager().liveOutputAction()->setChecked(true);
    ASSERT_TRUE(waitUntil([&] { return records().size() > before; }));
}

TEST_F(LiveOutput, DeactivationEndsLiveOutputAndForgetsTheController)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    manager().liveOutputAction()->setChecked(true);
    ASSERT_TRUE(waitUntil([&] { return !records().empty(); }));

    deactivate();
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(manager().liveOutputAction()->isChecked());
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotUsable);
    EXPECT_TRUE(manager().watchedKey().getSerialNumber().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
    const std::size_t before = records().size();
    EXPECT_FALSE(recordsStill(before));

    // A later status of the controller no longer concerns the manager.
    report(project);
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotUsable);
}

TEST_F(LiveOutput, AControllerThatStopsRunningTheProjectEndsLiveOutput)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    manager().liveOutputAction()->setChecked(true);
    ASSERT_TRUE(waitUntil([&] { return !records().empty(); }));

    report(QUuid::createUuid());
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotUsable);
    EXPECT_FALSE(manager().liveOutputAction()->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
    EXPECT_FALSE(recordsStill(records().size()));

    // Running the project again makes it usable, but nothing restarts alone.
    report(project);
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::Usable);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
}

TEST_F(LiveOutput, WithoutAUsableControllerTheEnableHelperDecides)
{
    std::vector<LiveOutputManager::Mode> asked;
    bool accept = false;
    manager().setEnableHelper([&](LiveOutputManager&, LiveOutputManager::Mode mode) {
        asked.push_back(mode);
        return accept;
    });
    EXPECT_EQ(manager().liveOutputAction()->text(), QStringLiteral("Live Output"));
    EXPECT_EQ(manager().highlightAction()->text(), QStringLiteral("Highlight"));
    EXPECT_TRUE(manager().liveOutputAction()->isCheckable());
    manager().liveOutputAction()->setChecked(true);
    EXPECT_EQ(asked, std::vector<LiveOutputManager::Mode>{LiveOutputManager::LiveOutput});
    EXPECT_FALSE(manager().liveOutputAction()->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());

    // The user logged in to the controller through the helper.
    accept = true;
    manager().highlightAction()->setChecked(true);
    EXPECT_TRUE(manager().highlightAction()->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Highlight);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    manager().setEnableHelper({});
}

TEST_F(LiveOutput, HighlightAndLiveOutputExcludeEachOther)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    manager().liveOutputAction()->setChecked(true);
    ASSERT_TRUE(OutputLive::isLiveOutputOn());

    // Highlight ends live output (target cleared) without a detour via off,
    // and tells the controller so, which takes back its own playback until
    // the first highlight record.
    manager().highlightAction()->setChecked(true);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Highlight);
    EXPECT_FALSE(manager().liveOutputAction()->isChecked());
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));

    manager().liveOutputAction()->setChecked(true);
    EXPECT_EQ(manager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_FALSE(manager().highlightAction()->isChecked());
    EXPECT_TRUE(OutputLive::isLiveOutputOn());

    // Back to live output ended highlighting, told as well; off ends it.
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 2; }));
    manager().liveOutputAction()->setChecked(false);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 3; }));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(ends(project), 3);
}

std::vector<QByteArray> portRecords(const std::vector<QByteArray>& all)
{
    std::vector<QByteArray> found;
    for (const QByteArray& record : all)
        if (((at(record, 66) << 8) | at(record, 67)) == Port)
            found.push_back(record);
    return found;
}

// The records after the first `from` that hold no channel.
std::size_t releasesAfter(const std::vector<QByteArray>& all, std::size_t from)
{
    std::size_t count = 0;
    for (std::size_t i = from; i < all.size(); ++i)
        count += std::all_of(all[i].begin() + 2, all[i].begin() + 66, [](char bits) { return bits == 0; }) ? 1 : 0;
    return count;
}

// Beside the DMX port, fixture 2 at DALI short address 7 of interface 99.
class LiveOutputWithDali : public LiveOutput
{
protected:
    void addMoreOutputs() override
    {
        Archive::EditContext edit;
        auto fixture = std::make_shared<Fixture>();
        Archive::ObjectId fixtureId = 2;
        fixture->setObjectId(fixtureId);
        ASSERT_TRUE(fixture->initialiseFromModel(1));
        const std::uint32_t elementId = fixture->getElementIds().at(0);
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        auto dali = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dali, 99));
        PatchRecord record;
        record.objectId = elementId;
        record.startChannel = 7;
        record.channelCount = 1;
        dali->addPatchRecord(record);
        Archive::ObjectId daliId = 2;
        dali->setObjectId(daliId);
        Archive::addObject(Universe::_getArrayId(), daliId, Archive::PointerBase(dali));
        edit.commit();
    }

    // The controller online, taking live output, with interface 99 on its bus 3.
    void controllerWithDaliBus(const QUuid& project)
    {
        controllerOnline(project);
        fake->overrides.setProject(project);
        Archive::EditContext edit;
        UsageTracker::setDaliInterfaceHost(99, Controller::_getArrayId(), 0, 3);
        edit.commit();
        engine->onArchiveEdit();
    }
    // Whether short address 7 of bus 3 was sent the level.
    bool daliLevelOf7Sent(std::uint8_t level) const
    {
        for (const QByteArray& frame : fake->ofType(static_cast<std::uint16_t>(MessageType::INTERFACE_COMMAND))) {
            if (frame.size() == 28 && std::uint8_t(frame.at(15)) == 1 && std::uint8_t(frame.at(16)) == 7
                && std::uint8_t(frame.at(19)) == level && std::uint8_t(frame.at(27)) == 3)
                return true;
        }
        return false;
    }
};

TEST_F(LiveOutputWithDali, HighlightLightsTheSelectionOnEachOfItsOutputsWhateverThePatchViewShows)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerWithDaliBus(project);
    // The patch view shows neither universe: the selection alone counts.
    EXPECT_EQ(engine->patchModel().universeId(), -1);
    manager().highlightAction()->setChecked(true);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Highlight);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    select({1});
    auto highlighted = [&] {
        const std::vector<QByteArray> all = portRecords(records());
        return !all.empty() && at(all.back(), 68 + StartChannel + ConstantChannel) == ConstantLevel
               && at(all.back(), 2) == 0xFF;
    };
    ASSERT_TRUE(waitUntil(highlighted));
    EXPECT_EQ(at(records().back(), 68 + StartChannel), 0);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 1u);

    // Both selected: the DMX port stays held and the DALI address, on bus 3
    // of the project's controller, goes to full.
    select({1, 2});
    ASSERT_TRUE(waitUntil([&] { return daliLevelOf7Sent(254); }));
    const DaliBallastHighlighter* dali = manager().highlighter().daliHighlighter(2);
    ASSERT_NE(dali, nullptr);
    EXPECT_EQ(dali->device(), (DaliDeviceId{100, 1}));
    EXPECT_EQ(dali->bus(), 3u);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 1u);

    // The DALI fixture alone: the DMX port stays held, dark, and nothing is
    // released, so the controller keeps following the desktop.
    std::size_t before = records().size();
    select({2});
    ASSERT_TRUE(waitUntil([&] { return records().size() > before && at(records().back(), 2) == 0xFF; }));
    EXPECT_EQ(releasesAfter(records(), before), 0u);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 1u);
    EXPECT_NE(manager().highlighter().daliHighlighter(2), nullptr);

    // Deactivation in highlight mode switches off the address it lit and
    // releases nothing it no longer holds.
    select({1, 2});
    ASSERT_TRUE(waitUntil([&] { return fake->overrides.heldCount(fake->clock.elapsed()) == 1; }));
    before = records().size();
    deactivate();
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(manager().highlightAction()->isChecked());
    ASSERT_TRUE(waitUntil([&] { return daliLevelOf7Sent(0) && ends(project) == 1; }));
    EXPECT_EQ(releasesAfter(records(), before), 1u);
    EXPECT_EQ(at(records().back(), 2), 0);
    EXPECT_EQ(manager().highlighter().daliHighlighter(2), nullptr);
}

// Another controller assigned to the project: the old one no longer counts.
TEST_F(LiveOutput, AnotherProjectControllerEndsLiveOutputOnTheOldOne)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    manager().liveOutputAction()->setChecked(true);
    ASSERT_TRUE(OutputLive::isLiveOutputOn());
    {
        Archive::EditContext edit;
        Archive::editObject<Controller>(0)->setSerialNumber(0, QStringLiteral("OTHER"));
        edit.commit();
    }
    manager().onControllerChanged();
    EXPECT_EQ(manager().watchedKey().getSerialNumber(), QStringLiteral("OTHER"));
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotUsable);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
}

// Running the project but nobody logged in: the helper leads there first.
TEST_F(LiveOutput, AControllerWithoutALoginAsksTheHelperFirst)
{
    controllerOnline(Archive::getDatabaseUniqueId(), SecurityGroup::Status);
    EXPECT_FALSE(nodes().isAuthenticated(key()));
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotLoggedIn);
    int asked = 0;
    manager().setEnableHelper([&](LiveOutputManager& asking, LiveOutputManager::Mode) {
        ++asked;
        EXPECT_EQ(asking.controllerStatus(), LiveOutputManager::NotLoggedIn);
        return false;
    });
    manager().liveOutputAction()->setChecked(true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());
    manager().setEnableHelper({});
}

// ---- highlight records on the wire, the controller's hold

// The records the controller received for the DMX universe 1 (port 2).
TEST_F(LiveOutput, HighlightRecordsAreKeptAliveThenReleasedAndEnded)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    fake->overrides.setProject(project);
    manager().highlightAction()->setChecked(true);
    select({1});
    ASSERT_TRUE(waitUntil([&] {
        const auto found = portRecords(records());
        return !found.empty() && at(found.back(), 68 + StartChannel + ConstantChannel) == ConstantLevel;
    }));
    // Each record a 615-byte message of this project; every channel
    // overridden, the highlighted ones at their values, all others dark.
    for (const QByteArray& frame : fake->ofType(LiveOutputType)) {
        EXPECT_EQ(frame.size(), 615);
        EXPECT_EQ(NetMessageView(frame).uuid(12), project);
    }
    const QByteArray shown = portRecords(records()).back();
    EXPECT_EQ(shown.size(), int(LiveOutputRecordSize));
    EXPECT_EQ((at(shown, 0) << 8) | at(shown, 1), int(OutputProtocol::Dmx));
    for (int offset = 2; offset < 66; ++offset)
        EXPECT_EQ(at(shown, offset), 0xFF) << offset;
    EXPECT_EQ(at(shown, 68 + StartChannel + ConstantChannel), ConstantLevel);
    EXPECT_EQ(at(shown, 68 + StartChannel + ConstantChannel + 1), 0);

    // Nothing changes for a while: the keep-alive alone holds the highlight
    // on the controller the whole time.
    const std::size_t before = records().size();
    bool alwaysHeld = true;
    waitUntil([&] {
        alwaysHeld = alwaysHeld && fake->overrides.heldCount(fake->clock.elapsed()) == 1;
        return false;
    }, 1600);
    EXPECT_TRUE(alwaysHeld);
    EXPECT_GE(records().size() - before, 3u);
    EXPECT_EQ(ends(project), 0);

    // Highlight off: one record with an empty mask releases the channels,
    // then the end of live output.
    manager().highlightAction()->setChecked(false);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
    const std::vector<QByteArray> frames = fake->ofType(LiveOutputType);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.back().size(), 30);
    const QByteArray released = frames[frames.size() - 2].mid(28);
    EXPECT_EQ(released.size(), int(LiveOutputRecordSize));
    for (int offset = 2; offset < 66; ++offset)
        EXPECT_EQ(at(released, offset), 0) << offset;
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 0u);
    const std::size_t after = records().size();
    EXPECT_FALSE(recordsStill(after));
}

// A desktop that falls silent (died, network gone) leaves no site dark: the
// controller lets the override go once no record came for its hold time.
TEST_F(LiveOutput, AHighlightLapsesOnTheControllerWhenTheDesktopFallsSilent)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    fake->overrides.setProject(project);
    manager().highlightAction()->setChecked(true);
    select({1});
    ASSERT_TRUE(waitUntil([&] { return fake->overrides.heldCount(fake->clock.elapsed()) == 1; }));

    fake->deaf = true;
    const qint64 silentFrom = fake->clock.elapsed();
    ASSERT_TRUE(waitUntil([&] { return fake->overrides.heldCount(fake->clock.elapsed()) == 0; },
                          int(LiveOutputOverrides::HoldMs) + 3000));
    EXPECT_GE(fake->clock.elapsed() - silentFrom, LiveOutputOverrides::HoldMs - LiveOutputOverrides::KeepAliveMs);
    // Another project's messages never take hold.
    fake->deaf = false;
    fake->overrides.setProject(QUuid::createUuid());
    waitUntil([] { return false; }, 700);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 0u);
}

TEST_F(LiveOutput, UnknownStatusBitsAndVanishedUniversesAreIgnored)
{
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    report(project, 0x80000000u | 0x00400000u);
    EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::Usable);

    manager().highlightAction()->setChecked(true);
    select({1});
    ASSERT_TRUE(waitUntil([&] { return !portRecords(records()).empty(); }));
    {
        // The fixture's output is deleted while it is lit.
        Archive::EditContext edit;
        Archive::removeObject(Universe::_getArrayId(), Archive::get(Universe::_getArrayId(), 1));
        edit.commit();
    }
    // Its universe is released once, and nothing lights it again.
    ASSERT_TRUE(waitUntil([&] { return at(records().back(), 2) == 0; }));
    const std::size_t before = records().size();
    select({});
    select({1});
    waitUntil([] { return false; }, 700);
    EXPECT_EQ(records().size(), before);
}

// ---- the helpers that make the controller usable

template <class Helper>
Helper* shownHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget); helper && helper->isVisible())
            return helper;
    return nullptr;
}

// The helpers veil the main window: it is shown, as in the program.
void showWindow(VeskoGui& gui)
{
    gui.resize(1600, 900);
    gui.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gui));
}

TEST_F(LiveOutput, WithoutAControllerTheHelperSaysSoAndCancellingLeavesOutputOff)
{
    showWindow(engine->gui());
    {
        Archive::EditContext edit;
        Archive::editObject<Controller>(0)->setSerialNumber(0, QString());
        edit.commit();
    }
    manager().onControllerChanged();
    ASSERT_TRUE(manager().watchedKey().getSerialNumber().isEmpty());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownHelper<EnableLiveOutputHelper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_EQ(helper->title(), QStringLiteral("Live Output"));
        EXPECT_EQ(helper->getCurrentPage(), helper->startPage());
        EXPECT_EQ(helper->startPage()->header()->titleLabel()->text(), QStringLiteral("Live output is unavailable."));
        EXPECT_TRUE(helper->startPage()->header()->subtitleLabel()->text().startsWith(QStringLiteral("There is no ")));
        // It says where a controller is assigned.
        const QString subtitle = helper->startPage()->header()->subtitleLabel()->text();
        EXPECT_TRUE(subtitle.contains(QStringLiteral(" assigned to the project. To assign one, choose Change controller on the ")));
        EXPECT_TRUE(subtitle.endsWith(QStringLiteral(" card of the Network tab below the plan.")));
        EXPECT_FALSE(helper->startPage()->isComplete());
        EXPECT_TRUE(helper->cancelButton()->isVisible());
        EXPECT_FALSE(helper->nextButton()->isVisible());
        EXPECT_FALSE(helper->finishButton()->isVisible());
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
    manager().liveOutputAction()->setChecked(true);
    EXPECT_TRUE(ran);
    EXPECT_EQ(shownHelper<EnableLiveOutputHelper>(), nullptr);
    EXPECT_FALSE(manager().liveOutputAction()->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    EXPECT_FALSE(OutputLive::isLiveOutputOn());

    // The highlight twin, in its own words.
    ran = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownHelper<EnablePatchHighlightHelper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_EQ(helper->title(), QStringLiteral("Highlight"));
        EXPECT_EQ(helper->startPage()->header()->titleLabel()->text(), QStringLiteral("Highlight is unavailable."));
        helper->reject();
    });
    manager().highlightAction()->setChecked(true);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(manager().highlightAction()->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
}

// Offline when asked: the helper waits on its first page, moves on by itself
// to the login when the controller comes up running the project, and its
// Finish after the login starts live output.
TEST_F(LiveOutput, TheHelperFollowsTheControllerToTheLoginAndFinishStartsLiveOutput)
{
    showWindow(engine->gui());
    const QUuid project = Archive::getDatabaseUniqueId();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownHelper<EnableLiveOutputHelper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_EQ(helper->getCurrentPage(), helper->startPage());
        EXPECT_TRUE(helper->startPage()->header()->subtitleLabel()->text().endsWith(
            QStringLiteral(" is not online. Check that it is switched on and connected to the network.")))
            << helper->startPage()->header()->subtitleLabel()->text().toStdString();

        controllerOnline(project, SecurityGroup::Status);
        EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::NotLoggedIn);
        ASSERT_TRUE(waitUntil([&] { return helper->getCurrentPage() == helper->loginPage(); }));
        // The controller accepts the administrator.
        fake->onFrame = [](FakeController& peer, const QByteArray& frame) {
            if (NetMessageView(frame).type() != 10)
                return;
            NetMessage result;
            buildAuthLoginResult(result, SecurityGroups::fromInt(0x7));
            peer.send(result);
        };
        NodeLoginPage* login = helper->loginPage();
        QTest::keyClicks(login->loginWidget()->usernameField(), QStringLiteral("admin"));
        QTest::keyClicks(login->loginWidget()->passwordField()->lineEdit(), QStringLiteral("secret"));
        ASSERT_TRUE(helper->nextButton()->isEnabled());
        QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return helper->getCurrentPage() == helper->finishPage(); }));
        EXPECT_EQ(manager().controllerStatus(), LiveOutputManager::Usable);
        EXPECT_EQ(helper->finishPage()->header()->titleLabel()->text(), QStringLiteral("Live output is now available."));
        EXPECT_TRUE(helper->finishButton()->isVisible());
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    manager().liveOutputAction()->setChecked(true);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(manager().liveOutputAction()->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::LiveOutput);
    EXPECT_TRUE(OutputLive::isLiveOutputOn());
    ASSERT_TRUE(waitUntil([&] { return !records().empty(); }));
    manager().liveOutputAction()->setChecked(false);
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
}

// A controller that goes away while the helper waits on a later page brings
// it back to its first page, which says why.
TEST_F(LiveOutput, TheHelperGoesBackWhenTheControllerStopsRunningTheProject)
{
    showWindow(engine->gui());
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project, SecurityGroup::Status);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* helper = shownHelper<EnablePatchHighlightHelper>();
        ASSERT_NE(helper, nullptr);
        ran = true;
        EXPECT_EQ(helper->getCurrentPage(), helper->loginPage());
        EXPECT_EQ(helper->title(), QStringLiteral("Highlight"));
        EXPECT_EQ(helper->loginPage()->header()->subtitleLabel()->text(),
                  QStringLiteral("You must log in to enable the highlighting."));
        report(QUuid::createUuid());
        ASSERT_TRUE(waitUntil([&] { return helper->getCurrentPage() == helper->startPage(); }));
        EXPECT_FALSE(helper->startPage()->isComplete());
        EXPECT_EQ(helper->startPage()->header()->titleLabel()->text(), QStringLiteral("Highlight is unavailable."));
        EXPECT_TRUE(helper->startPage()->header()->subtitleLabel()->text().endsWith(
            QStringLiteral(" is running a different project. Upload this project to it, then click Highlight again.")))
            << helper->startPage()->header()->subtitleLabel()->text().toStdString();
        EXPECT_TRUE(helper->startPage()->uploadButton()->isVisible());
        helper->reject();
    });
    manager().highlightAction()->setChecked(true);
    ASSERT_TRUE(ran);
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
}

// ---- in the main window

QToolButton* toolButtonFor(VeskoGui& gui, QAction* action)
{
    for (QToolButton* button : gui.findChildren<QToolButton*>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

// As a user picks fixtures out: clicks on their cards in the browser's
// fixture list, the patch view showing no universe; each click's selection
// lights on its own outputs at the controller.
TEST_F(LiveOutputWithDali, FixturesClickedInTheBrowserLightOnTheirOwnOutputs)
{
    showWindow(engine->gui());
    const auto highlightButton = [&] { return toolButtonFor(engine->gui(), manager().highlightAction()); };
    controllerWithDaliBus(Archive::getDatabaseUniqueId());
    // The browser is shown whatever an earlier run left in the preferences.
    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    engine->gui().showWorkspace();
    Browser* browser = engine->gui().browser();
    ASSERT_NE(browser, nullptr);
    browser->showFixturesTile();
    QListView* list = browser->view(Browser::Fixtures);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 2; }, 5000))
        << list->isVisible() << " " << list->model()->rowCount();
    const auto rowOf = [&](std::uint32_t fixture) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data(257).toUInt() == fixture)
                return list->model()->index(row, 0);
        return QModelIndex();
    };
    ASSERT_TRUE(rowOf(1).isValid());
    ASSERT_TRUE(rowOf(2).isValid());
    QTest::mouseClick(highlightButton(), Qt::LeftButton);
    ASSERT_EQ(manager().mode(), LiveOutputManager::Highlight);
    EXPECT_EQ(engine->patchModel().universeId(), -1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rowOf(1)).center());
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<QByteArray> all = portRecords(records());
        return !all.empty() && at(all.back(), 68 + StartChannel + ConstantChannel) == ConstantLevel;
    }));
    EXPECT_FALSE(daliLevelOf7Sent(254));

    // Control-click adds the DALI fixture: both outputs light.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(rowOf(2)).center());
    ASSERT_TRUE(waitUntil([&] { return daliLevelOf7Sent(254); }));
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 1u);

    // A click on the DALI fixture alone holds the DMX port dark: nothing is
    // let go while Highlight is on.
    const std::size_t before = records().size();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rowOf(2)).center());
    ASSERT_TRUE(waitUntil([&] { return records().size() > before && at(records().back(), 2) == 0xFF; }));
    EXPECT_EQ(releasesAfter(records(), before), 0u);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 1u);
    QTest::mouseClick(highlightButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return daliLevelOf7Sent(0); }));
}

TEST_F(LiveOutput, TheMainWindowsButtonsSwitchLiveOutputAndHighlight)
{
    showWindow(engine->gui());
    const QUuid project = Archive::getDatabaseUniqueId();
    controllerOnline(project);
    fake->overrides.setProject(project);
    QToolButton* live = toolButtonFor(engine->gui(), manager().liveOutputAction());
    QToolButton* highlight = toolButtonFor(engine->gui(), manager().highlightAction());
    ASSERT_NE(live, nullptr);
    ASSERT_NE(highlight, nullptr);
    ASSERT_TRUE(live->isVisible());
    ASSERT_TRUE(highlight->isVisible());

    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_TRUE(live->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::LiveOutput);
    ASSERT_TRUE(waitUntil([&] { return !records().empty(); }));

    QTest::mouseClick(highlight, Qt::LeftButton);
    EXPECT_TRUE(highlight->isChecked());
    EXPECT_FALSE(live->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Highlight);
    // The controller heard that live output ended.
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 1; }));
    // Only what follows the end is the highlight's.
    const std::size_t liveRecords = records().size();
    select({1});
    ASSERT_TRUE(waitUntil([&] {
        const std::vector<QByteArray> all = records();
        const auto found = portRecords(std::vector<QByteArray>(all.begin() + qsizetype(liveRecords), all.end()));
        return !found.empty() && at(found.back(), 68 + StartChannel + ConstantChannel) == ConstantLevel
               && at(found.back(), 2) == 0xFF;
    }));
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 1u);

    QTest::mouseClick(highlight, Qt::LeftButton);
    EXPECT_FALSE(highlight->isChecked());
    EXPECT_EQ(manager().mode(), LiveOutputManager::Off);
    ASSERT_TRUE(waitUntil([&] { return ends(project) == 2; }));
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 0u);
}
} // namespace LiveOutputTestFile
