// Highlighting fixtures on site: the highlight buffers, the highlighters that
// send them, and the DMX highlight record sent to a controller played on
// loopback, kept alive while the highlight lasts.

#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/channel_highlighter.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "appengine/simulation/dmx_channel_highlight_buffer.h"
#include "appengine/simulation/dmx_channel_highlighter.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "controller_messages/controller_status.h"
#include "controller_messages/login_messages.h"
#include "controller_messages/message_type.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "models/patch_model.h"
#include "node_network/discovery_info.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"

#include "application/manual_keep_alive_timer.h"
#include "node_network/fake_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ChannelHighlightTestFile {

using AppTest::OpenProject;

// Records what the base asks of a highlighter.
class RecordingHighlighter : public ChannelHighlighter
{
public:
    using ChannelHighlighter::ChannelHighlighter;
    std::vector<std::string> calls;

protected:
    void highlightChannel(unsigned address, bool on) override
    {
        calls.push_back(std::to_string(address) + (on ? " on" : " off"));
    }
    void clearOutput() override { calls.push_back("clear"); }
};

TEST(ChannelHighlightBuffer, ChangesOnlyWithinItsSizeAndAnnouncesTheLastBitGoing)
{
    ChannelHighlightBuffer buffer(64);
    QSignalSpy changed(&buffer, &ChannelHighlightBuffer::bufferChanged);
    QSignalSpy cleared(&buffer, &ChannelHighlightBuffer::bufferCleared);
    buffer.setChannel(64, true);
    buffer.toggleChannel(100);
    buffer.clear();
    EXPECT_EQ(changed.count() + cleared.count(), 0);

    buffer.setChannel(63, true);
    buffer.setChannel(63, true); // already set
    buffer.toggleChannel(0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(buffer.setChannels(), (std::vector<unsigned>{0, 63}));
    buffer.setChannel(0, false);
    EXPECT_EQ(cleared.count(), 0);
    buffer.toggleChannel(63);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).toUInt(), 63u);
    EXPECT_FALSE(changed.last().at(1).toBool());
    EXPECT_EQ(cleared.count(), 1);

    buffer.setChannel(5, true);
    buffer.clear();
    EXPECT_EQ(changed.count(), 5); // clear announces only the clearing
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_FALSE(buffer.isChannelSet(5));
}

TEST(ChannelHighlighter, SendsSetChannelsOnActivationAndNodeChangeAndClearsOnTheLastOff)
{
    ChannelHighlightBuffer buffer(64);
    RecordingHighlighter highlighter(buffer);
    QSignalSpy activeChanged(&highlighter, &ChannelHighlighter::activeChanged);
    buffer.setChannel(7, true);
    buffer.setChannel(3, true);
    EXPECT_TRUE(highlighter.calls.empty()); // inactive

    highlighter.setActive(true);
    highlighter.setActive(true);
    EXPECT_EQ(highlighter.calls, (std::vector<std::string>{"clear", "3 on", "7 on"}));
    EXPECT_EQ(activeChanged.count(), 1);

    highlighter.calls.clear();
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, 7), QStringLiteral("A"));
    highlighter.setNodeKey(key);
    highlighter.setNodeKey(key);
    EXPECT_EQ(highlighter.calls, (std::vector<std::string>{"clear", "3 on", "7 on"}));

    highlighter.calls.clear();
    buffer.setChannel(3, false);
    buffer.setChannel(7, false);
    EXPECT_EQ(highlighter.calls, (std::vector<std::string>{"3 off", "clear"}));

    highlighter.calls.clear();
    highlighter.setActive(false);
    EXPECT_EQ(highlighter.calls, (std::vector<std::string>{"clear"}));
    buffer.setChannel(1, true);
    EXPECT_EQ(highlighter.calls.size(), 1u);
}

const auto LiveOutputType = static_cast<std::uint16_t>(MessageType::LIVE_OUTPUT);

// A patch model over an open project with a few universes.
class DmxHighlight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        Archive::EditContext edit;
        addUniverse(edit, 1, {OutputProtocol::ArtNet, 9});
        addUniverse(edit, 2, {OutputProtocol::Dali, 1});
        addUniverse(edit, 3, {OutputProtocol::Kinet, SupplyId, 2});
        addUniverse(edit, 4, {OutputProtocol::JdzDmx, 0, 1});
        addUniverse(edit, 5, {OutputProtocol::JdzDmx, 0, 2});
        auto supply = std::make_shared<KinetPowerSupply>();
        supply->setIpAddress(0x0A000005);
        Archive::ObjectId supplyId = SupplyId;
        Archive::addObject(KinetPowerSupply::_getArrayId(), supplyId, Archive::PointerBase(supply));
        edit.commit();
    }
    void TearDown() override
    {
        open.reset();
        fake.reset();
    }
    static void addUniverse(Archive::EditContext&, Archive::ObjectId id, const Universe::Address& address)
    {
        auto universe = std::make_shared<Universe>(0, address);
        universe->setObjectId(id);
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
    }
    static std::uint8_t at(const QByteArray& record, int offset) { return std::uint8_t(record.at(offset)); }
    static bool maskIs(const QByteArray& record, std::uint8_t value)
    {
        for (int i = 2; i < 66; ++i) {
            if (at(record, i) != value)
                return false;
        }
        return true;
    }

    // A controller with an administrator's session up on loopback.
    NodeKey connectController()
    {
        fake = std::make_unique<FakeController>();
        fake->greeting = [] {
            NetMessage message;
            buildAuthentication(message, SecurityGroup::Administration, 1);
            return message.toByteArray();
        }();
        const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, 7), QStringLiteral("HL"));
        DiscoveryInfo info;
        info.type = 7;
        info.sender = QHostAddress::LocalHost;
        info.port = fake->port();
        info.subnet = 8;
        info.interfaceIndex = 1;
        info.firmwareVersion = ControllerFirmware;
        services.nodeController().nodeDiscovered(key, info);
        EXPECT_TRUE(waitUntil([&] { return services.nodeController().isConnected(key); }));
        // It runs the open project: only such a controller takes highlights.
        ControllerStatus status;
        status.statusValue1 = NodeInfo::ProjectRunningBit;
        status.projectUuid = Archive::getDatabaseUniqueId();
        NetMessage message;
        buildStatus(message, status);
        fake->send(message);
        EXPECT_TRUE(waitUntil([&] { return services.nodeController().acceptsLiveOutput(key); }));
        return key;
    }
    std::vector<QByteArray> records() const
    {
        std::vector<QByteArray> found;
        for (const QByteArray& frame : fake->ofType(LiveOutputType)) {
            if (const std::uint8_t* record = readLiveOutputRecord(NetMessageView(frame)))
                found.emplace_back(reinterpret_cast<const char*>(record), int(LiveOutputRecordSize));
        }
        return found;
    }

    static constexpr Archive::ObjectId SupplyId = 6;
    AppTest::FakeServices services;
    PatchModel patchModel{services.selectionManager(), PatchCache::instance()};
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<FakeController> fake;
};

TEST_F(DmxHighlight, TheRecordFollowsThePatchViewsUniverse)
{
    PatchModel& patch = patchModel;
    DmxChannelHighlightBuffer buffer(patch);
    QSignalSpy changed(&buffer, &DmxChannelHighlightBuffer::bufferChanged);
    EXPECT_EQ(buffer.kind(), -1);
    buffer.setPatchRecordHighlighted(0, QByteArray(3, char(255)), true);
    EXPECT_EQ(changed.count(), 0); // not usable yet

    QSignalSpy released(&buffer, &DmxChannelHighlightBuffer::universeReleased);
    patch.showUniverse(1);
    EXPECT_EQ(changed.count(), 1); // the new universe's record goes at once
    EXPECT_EQ(released.count(), 0); // nothing was shown before
    EXPECT_EQ(buffer.universeId(), 1);
    const QByteArray& record = buffer.record();
    EXPECT_EQ((at(record, 0) << 8) | at(record, 1), int(OutputProtocol::ArtNet));
    EXPECT_EQ((at(record, 66) << 8) | at(record, 67), 9);
    EXPECT_TRUE(maskIs(record, 0xFF)); // every channel overridden

    buffer.setPatchRecordHighlighted(10, QByteArray::fromHex("ff80"), true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(at(record, 68 + 10), 0xFF);
    EXPECT_EQ(at(record, 68 + 11), 0x80);
    EXPECT_EQ(at(record, 68 + 12), 0);
    // A footprint running past the last channel keeps within the universe.
    buffer.setPatchRecordHighlighted(510, QByteArray(8, char(200)), true);
    EXPECT_EQ(at(record, 68 + 511), 200);
    EXPECT_EQ(record.size(), 587);
    buffer.setPatchRecordHighlighted(10, QByteArray::fromHex("ff80"), false);
    EXPECT_EQ(at(record, 68 + 10), 0);
    buffer.clearChannels();
    EXPECT_EQ(at(record, 68 + 511), 0);

    // Leaving the universe holds the new one first, then releases the old
    // one's channels: the controller never holds nothing in between.
    std::vector<std::string> order;
    std::vector<QByteArray> releases;
    const auto newer =
        QObject::connect(&buffer, &DmxChannelHighlightBuffer::bufferChanged, [&] { order.push_back("new"); });
    const auto older =
        QObject::connect(&buffer, &DmxChannelHighlightBuffer::universeReleased, [&](const QByteArray& release) {
            order.push_back("release");
            releases.push_back(release);
        });
    const int before = changed.count();
    patch.showUniverse(3);
    QObject::disconnect(newer);
    QObject::disconnect(older);
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"new", "release"}));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_TRUE(maskIs(releases[0], 0));
    EXPECT_EQ((at(releases[0], 0) << 8) | at(releases[0], 1), int(OutputProtocol::ArtNet));
    EXPECT_EQ((at(releases[0], 66) << 8) | at(releases[0], 67), 9);
    EXPECT_TRUE(maskIs(buffer.record(), 0xFF));
    EXPECT_EQ(buffer.kind(), int(OutputProtocol::Kinet));
    EXPECT_EQ(at(buffer.record(), 71), 10); // the supply's address
    EXPECT_EQ(at(buffer.record(), 74), 5);
    buffer.setPatchRecordHighlighted(0, QByteArray(1, char(255)), true);
    EXPECT_EQ(at(buffer.record(), 75), 255); // KiNET values start later

    patch.showUniverse(2); // DALI: writes are ignored
    EXPECT_EQ(buffer.universeId(), -1);
    EXPECT_EQ(buffer.kind(), int(OutputProtocol::Dali));
    const int onDali = changed.count();
    buffer.setPatchRecordHighlighted(0, QByteArray(1, char(255)), true);
    buffer.clearChannels();
    EXPECT_EQ(changed.count(), onDali);
    patch.showUniverse(4);
    buffer.setPatchRecordHighlighted(0, QByteArray(1, char(9)), true);
    EXPECT_EQ(at(buffer.record(), 72), 9); // JDZ values
}

// Two universes of one device differ in their header past its first two
// bytes (the device, then the universe's number): leaving one for the other
// lets the first go, as a controller tells them apart.
TEST_F(DmxHighlight, LeavingAUniverseOfADeviceForAnotherOfItsUniversesLetsTheFirstGo)
{
    PatchModel& patch = patchModel;
    DmxChannelHighlightBuffer buffer(patch);
    patch.showUniverse(4);
    buffer.setPatchRecordHighlighted(0, QByteArray(1, char(9)), true);
    ASSERT_EQ(buffer.kind(), int(OutputProtocol::JdzDmx));
    const QByteArray left = buffer.record();
    QSignalSpy released(&buffer, &DmxChannelHighlightBuffer::universeReleased);
    patch.showUniverse(5);
    ASSERT_EQ(released.count(), 1);
    const QByteArray release = released.at(0).at(0).toByteArray();
    EXPECT_TRUE(maskIs(release, 0));
    // The release names the universe left, the record the one shown.
    EXPECT_EQ(release.mid(66, 6), left.mid(66, 6));
    EXPECT_EQ(buffer.record().mid(66, 2), left.mid(66, 2)); // the same device
    EXPECT_NE(buffer.record().mid(68, 2), left.mid(68, 2));
    EXPECT_TRUE(maskIs(buffer.record(), 0xFF));
}

TEST_F(DmxHighlight, AKinetSupplyMovingToAnotherAddressIsFollowed)
{
    PatchModel& patch = patchModel;
    DmxChannelHighlightBuffer buffer(patch);
    patch.showUniverse(3);
    QSignalSpy changed(&buffer, &DmxChannelHighlightBuffer::bufferChanged);
    // What goes to the controller in order: the records sent and the releases.
    std::vector<std::pair<std::string, QByteArray>> sent;
    QObject::connect(&buffer, &DmxChannelHighlightBuffer::bufferChanged,
                     [&] { sent.emplace_back("record", buffer.record()); });
    QObject::connect(&buffer, &DmxChannelHighlightBuffer::universeReleased,
                     [&](const QByteArray& release) { sent.emplace_back("release", release); });

    auto other = std::make_shared<Archive::ArrayChangeSet>();
    other->insert({SupplyId + 1, Archive::PointerBase(), Archive::PointerBase()});
    const Archive::ArrayChangeSignal unrelated(0, KinetPowerSupply::_getArrayId(), other);
    buffer.onPowerSuppliesChanged(unrelated);
    EXPECT_EQ(changed.count(), 0);

    auto before = Archive::findObject<KinetPowerSupply>(SupplyId);
    {
        Archive::EditContext edit;
        Archive::editObject<KinetPowerSupply>(SupplyId)->setIpAddress(0x0A000009);
        edit.commit();
    }
    auto after = Archive::findObject<KinetPowerSupply>(SupplyId);
    auto changes = std::make_shared<Archive::ArrayChangeSet>();
    changes->insert({SupplyId, after, before});
    buffer.onPowerSuppliesChanged(Archive::ArrayChangeSignal(0, KinetPowerSupply::_getArrayId(), changes));
    // The new address is held at once, and only then the old one let go:
    // the controller never holds nothing of the desktop in between.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "record");
    EXPECT_TRUE(maskIs(sent[0].second, 0xFF));
    EXPECT_EQ(at(sent[0].second, 74), 9);
    EXPECT_EQ(sent[1].first, "release");
    EXPECT_TRUE(maskIs(sent[1].second, 0));
    EXPECT_EQ(at(sent[1].second, 74), 5);
    EXPECT_EQ(at(buffer.record(), 74), 9);
    EXPECT_TRUE(maskIs(buffer.record(), 0xFF));

    // A change of the supply that leaves its address sends nothing.
    sent.clear();
    before = after;
    {
        Archive::EditContext edit;
        Archive::editObject<KinetPowerSupply>(SupplyId)->setNotes(QStringLiteral("On the roof"));
        edit.commit();
    }
    after = Archive::findObject<KinetPowerSupply>(SupplyId);
    auto renamed = std::make_shared<Archive::ArrayChangeSet>();
    renamed->insert({SupplyId, after, before});
    buffer.onPowerSuppliesChanged(Archive::ArrayChangeSignal(0, KinetPowerSupply::_getArrayId(), renamed));
    EXPECT_TRUE(sent.empty());
}

TEST_F(DmxHighlight, TheHighlighterKeepsTheControllerHighlightingUntilDeactivated)
{
    const NodeKey key = connectController();
    PatchModel& patch = patchModel;
    DmxChannelHighlightBuffer buffer(patch);
    auto keepAlive = std::make_unique<ManualKeepAliveTimer>();
    ManualKeepAliveTimer& time = *keepAlive;
    DmxChannelHighlighter highlighter(buffer, services.nodeController(), nullptr, std::move(keepAlive));
    highlighter.setNodeKey(key);
    patch.showUniverse(1);
    buffer.setPatchRecordHighlighted(4, QByteArray(2, char(255)), true);
    EXPECT_TRUE(fake->ofType(LiveOutputType).empty()); // inactive

    highlighter.setActive(true);
    ASSERT_TRUE(waitUntil([&] { return records().size() == 1; }));
    EXPECT_EQ(records()[0], buffer.record());
    EXPECT_EQ(at(records()[0], 68 + 4), 255);
    // Re-sent while it lasts, at least every 500 ms of the timer's time; each
    // record reaches the controller before the time moves on.
    const long long started = time.nowMs;
    for (std::size_t count = 2; count <= 3; ++count) {
        while (!time.advance(10) && time.nowMs - started < 3000) {
        }
        ASSERT_TRUE(waitUntil([&] { return records().size() == count; }));
    }
    EXPECT_GE(time.nowMs - started, 2 * DmxChannelHighlighter::KeepAliveMs - 100);
    EXPECT_LT(time.nowMs - started, 2000);
    // A change goes out at once: no time passes before it arrives.
    const long long changed = time.nowMs;
    buffer.setPatchRecordHighlighted(4, QByteArray(2, char(255)), false);
    ASSERT_TRUE(waitUntil([&] { return records().size() == 4; }));
    EXPECT_LE(time.nowMs - changed, 300);
    EXPECT_EQ(at(records()[3], 68 + 4), 0);

    highlighter.setActive(false);
    ASSERT_TRUE(waitUntil([&] { return records().size() == 5; }));
    EXPECT_TRUE(maskIs(records()[4], 0)); // the controller takes its channels back
    // 700 ms pass, then a record of the test's own follows: nothing came
    // between them.
    for (int ms = 0; ms < 700; ms += 10)
        EXPECT_FALSE(time.advance(10)) << "the keep-alive still runs";
    QByteArray marker = buffer.record();
    marker[68] = char(77);
    services.nodeController().sendDmxOutput(key, marker);
    ASSERT_TRUE(waitUntil([&] { return records().size() == 6; }));
    EXPECT_EQ(records()[5], marker); // the keep-alive stopped
}

// The live DALI level requests the controller received: address type,
// address and level, with the unit, option byte and bus checked on the way.
std::vector<std::array<int, 3>> daliLevels(const FakeController& fake, std::uint8_t bus)
{
    std::vector<std::array<int, 3>> levels;
    for (const QByteArray& frame : fake.ofType(static_cast<std::uint16_t>(MessageType::INTERFACE_COMMAND))) {
        EXPECT_EQ(frame.size(), 28);
        EXPECT_EQ(frame.mid(12, 3), QByteArray::fromHex("640106"));
        EXPECT_EQ(std::uint8_t(frame.at(17)), 0); // direct level
        EXPECT_EQ(std::uint8_t(frame.at(18)), DaliBallastHighlighter::LevelOption);
        EXPECT_EQ(std::uint8_t(frame.at(27)), bus);
        levels.push_back({std::uint8_t(frame.at(15)), std::uint8_t(frame.at(16)), std::uint8_t(frame.at(19))});
    }
    return levels;
}

// Only what it lit goes off again: the rest of the bus keeps the levels it
// shows, so a lit site is never blacked out by a highlight.
TEST_F(DmxHighlight, TheDaliHighlighterSendsHighlightedBallastsToFullAndOnlyThoseOffWhenCleared)
{
    const NodeKey key = connectController();
    ChannelHighlightBuffer buffer(64);
    DaliBallastHighlighter highlighter(buffer, services.nodeController());
    highlighter.setNodeKey(key);
    highlighter.setDevice({100, 1}, 2);
    buffer.setChannel(5, true);
    highlighter.setActive(true);
    using Levels = std::vector<std::array<int, 3>>;
    ASSERT_TRUE(waitUntil([&] { return daliLevels(*fake, 2).size() == 1; }));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(daliLevels(*fake, 2), (Levels{{1, 5, 254}}));
    buffer.setChannel(9, true);
    ASSERT_TRUE(waitUntil([&] { return daliLevels(*fake, 2).size() == 2; }));
    buffer.setChannel(5, false);
    buffer.setChannel(9, false); // the last one: the buffer's clearing
    // The requests still waiting for the bus are dropped; the lit ones go off.
    ASSERT_TRUE(waitUntil([&] { return daliLevels(*fake, 2).size() >= 4; }));
    waitUntil([] { return false; }, 300);
    const Levels sent = daliLevels(*fake, 2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::array<int, 3>{3, 0, 0}), 0);
    EXPECT_EQ(Levels(sent.end() - 2, sent.end()), (Levels{{1, 5, 0}, {1, 9, 0}}));
}

} // namespace ChannelHighlightTestFile
