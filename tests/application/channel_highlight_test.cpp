// Highlighting fixtures on site: the highlight buffers, the highlighters that
// send them, and the highlight records of the selected fixtures sent to a
// controller played on loopback, kept alive while the highlight lasts.

#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/channel_highlighter.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "appengine/simulation/selection_highlighter.h"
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
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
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
        addUniverse(edit, 6, {OutputProtocol::Sacn, 6});
        addUniverse(edit, 7, {OutputProtocol::Dmx, 1});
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
    // Universes 1 and 3 to 7: every one but the DALI one takes a record.
    static constexpr std::size_t DmxLikeUniverses = 6;
    AppTest::FakeServices services;
    PatchModel patchModel{services.selectionManager(), PatchCache::instance()};
    std::unique_ptr<OpenProject> open;
    std::unique_ptr<FakeController> fake;
};

// Fixtures 1 to 5 of one two-channel model whose highlight levels are
// 0xFF and 0x80, patched straight into a cache of the test's own: 1 on the
// Art-Net universe at channel 10, 2 on the KiNET one at 0, 3 at DALI short
// address 5, 4 on the Art-Net universe at its last channel and on the first
// JDZ universe, 5 on a universe that no longer exists, 6 on the sACN
// universe at channel 3 and 7 on DMX port 1 at 0.
class SelectionHighlight : public DmxHighlight
{
protected:
    void SetUp() override
    {
        DmxHighlight::SetUp();
        Archive::EditContext edit;
        FixtureModelElement element;
        element.patchPoints = {{0, 2}};
        element.constantChannels = {{0, 0xFF}, {1, 0x80}};
        auto model = std::make_shared<FixtureModel>();
        model->addElement(element);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        for (Archive::ObjectId id = 1; id <= 7; ++id) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setObjectId(id);
            ASSERT_TRUE(fixture->initialiseFromModel(modelId));
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
        }
        edit.commit();
        patch(1, {{1, 10}, {4, 511}});
        patch(3, {{2, 0}});
        patch(2, {{3, 5}});
        patch(4, {{4, 0}});
        patch(5, {});
        patch(9, {{5, 0}});
        patch(6, {{6, 3}});
        patch(7, {{7, 0}});
    }
    void patch(std::int32_t universeId, std::vector<std::pair<std::int32_t, std::uint16_t>> fixtures)
    {
        std::vector<PatchRecordContainer::Entry> entries;
        for (const auto& [fixture, address] : fixtures) {
            PatchRecordContainer::Entry entry;
            entry.objectId = fixture;
            entry.elementId = 100 + fixture;
            entry.universeId = universeId;
            entry.patchPoint = 0;
            entry.address = address;
            entry.width = 2;
            entries.push_back(entry);
        }
        cache.setUniverseEntries(universeId, entries);
    }
    static int kindOf(const QByteArray& record) { return (at(record, 0) << 8) | at(record, 1); }

    PatchCache cache;
};

TEST_F(SelectionHighlight, EachSelectedFixtureLightsItsOwnOutputsAndTheRestOfThemIsHeldDark)
{
    using Lit = SelectionHighlighter::Lit;
    const Lit none = SelectionHighlighter::lightsOf(cache, {});
    EXPECT_TRUE(none.records.empty());
    EXPECT_TRUE(none.daliAddresses.empty());

    const Lit one = SelectionHighlighter::lightsOf(cache, {1});
    ASSERT_EQ(one.records.size(), 1u);
    const QByteArray& artNet = one.records.at(1);
    EXPECT_EQ(artNet.size(), 587);
    EXPECT_EQ(kindOf(artNet), int(OutputProtocol::ArtNet));
    EXPECT_EQ((at(artNet, 66) << 8) | at(artNet, 67), 9);
    EXPECT_TRUE(maskIs(artNet, 0xFF)); // every channel overridden
    EXPECT_EQ(at(artNet, 68 + 9), 0);
    EXPECT_EQ(at(artNet, 68 + 10), 0xFF);
    EXPECT_EQ(at(artNet, 68 + 11), 0x80);
    EXPECT_EQ(at(artNet, 68 + 12), 0);

    // Every output at once, each by its own layout.
    const Lit all = SelectionHighlighter::lightsOf(cache, {1, 2, 3, 4, 5});
    ASSERT_EQ(all.records.size(), 3u);
    const QByteArray& both = all.records.at(1);
    EXPECT_EQ(at(both, 68 + 10), 0xFF);
    EXPECT_EQ(at(both, 68 + 511), 0xFF); // a footprint past the last channel keeps within
    const QByteArray& kinet = all.records.at(3);
    EXPECT_EQ(kindOf(kinet), int(OutputProtocol::Kinet));
    EXPECT_EQ(at(kinet, 71), 10); // the supply's address
    EXPECT_EQ(at(kinet, 74), 5);
    EXPECT_EQ(at(kinet, 68), 2); // its port
    EXPECT_EQ(at(kinet, 75), 0xFF); // KiNET values start later
    EXPECT_EQ(at(kinet, 76), 0x80);
    const QByteArray& jdz = all.records.at(4);
    EXPECT_EQ(kindOf(jdz), int(OutputProtocol::JdzDmx));
    EXPECT_EQ(at(jdz, 72), 0xFF); // JDZ values
    ASSERT_EQ(all.daliAddresses.size(), 1u);
    EXPECT_EQ(all.daliAddresses.at(2), std::bitset<64>().set(5));
    // Fixture 5's universe 9 is gone: nothing names it.
    EXPECT_EQ(all.records.count(9), 0u);
    EXPECT_EQ(all.daliAddresses.count(9), 0u);
}

// Whatever the selection moves to (another output, DALI alone), every
// output of the project stays held and none is let go; only an address that
// changed under it is released, after the new one is held.
TEST_F(SelectionHighlight, ASelectionChangeReleasesNothingAndAMovedSupplyIsHeldBeforeItsOldAddressGoes)
{
    const NodeKey key = connectController();
    fake->overrides.setProject(Archive::getDatabaseUniqueId());
    auto keepAlive = std::make_unique<ManualKeepAliveTimer>();
    SelectionHighlighter highlighter(services.nodeController(), cache, nullptr, std::move(keepAlive));
    highlighter.setNodeKey(key);
    highlighter.setFixtures({1});
    EXPECT_TRUE(fake->ofType(LiveOutputType).empty()); // inactive
    highlighter.setActive(true);
    constexpr std::size_t pass = DmxLikeUniverses;
    ASSERT_TRUE(waitUntil([&] { return records().size() == pass; }));
    EXPECT_EQ(highlighter.heldCount(), pass);
    const auto heldAll = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            EXPECT_TRUE(maskIs(records()[i], 0xFF)) << i;
    };
    // From Art-Net to KiNET, then to DALI alone: one pass each, all held.
    highlighter.setFixtures({2});
    ASSERT_TRUE(waitUntil([&] { return records().size() == 2 * pass; }));
    heldAll(pass, 2 * pass);
    highlighter.setFixtures({3});
    ASSERT_TRUE(waitUntil([&] { return records().size() == 3 * pass; }));
    heldAll(2 * pass, 3 * pass);
    EXPECT_EQ(highlighter.heldCount(), pass);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), pass);

    // The supply of the KiNET universe moves: the new address is held,
    // then the old one let go.
    {
        Archive::EditContext edit;
        Archive::editObject<KinetPowerSupply>(SupplyId)->setIpAddress(0x0A000009);
        edit.commit();
    }
    highlighter.refresh();
    ASSERT_TRUE(waitUntil([&] { return records().size() == 4 * pass + 1; }));
    heldAll(3 * pass, 4 * pass);
    const std::vector<QByteArray> sent = records();
    const auto kinet = std::find_if(sent.begin() + 3 * pass, sent.begin() + 4 * pass,
                                    [](const QByteArray& record) { return kindOf(record) == int(OutputProtocol::Kinet); });
    ASSERT_NE(kinet, sent.begin() + 4 * pass);
    EXPECT_EQ(at(*kinet, 74), 9);
    EXPECT_TRUE(maskIs(sent.back(), 0));
    EXPECT_EQ(kindOf(sent.back()), int(OutputProtocol::Kinet));
    EXPECT_EQ(at(sent.back(), 74), 5);

    // Off: each universe held is released once, nothing more.
    highlighter.setActive(false);
    ASSERT_TRUE(waitUntil([&] { return records().size() == 5 * pass + 1; }));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(records().size(), 5 * pass + 1);
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), 0u);
}

// A fixture on each kind selected one after another, then all together: each
// lights its own output at the controller, and together each output is held.
TEST_F(SelectionHighlight, AFixtureOnEachKindLightsItsOwnOutputAloneAndTogether)
{
    const NodeKey key = connectController();
    fake->overrides.setProject(Archive::getDatabaseUniqueId());
    SelectionHighlighter highlighter(services.nodeController(), cache, nullptr,
                                     std::make_unique<ManualKeepAliveTimer>());
    highlighter.setNodeKey(key);
    highlighter.setActive(true);
    struct Case
    {
        std::uint32_t fixture;
        OutputProtocol kind;
        int header; // the field at 66 (KiNET: its port at 68)
        int levelAt;
    };
    const std::vector<Case> cases = {
        {7, OutputProtocol::Dmx, 1, 68},
        {1, OutputProtocol::ArtNet, 9, 68 + 10},
        {6, OutputProtocol::Sacn, 6, 68 + 3},
        {2, OutputProtocol::Kinet, 2, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const std::size_t before = records().size();
        highlighter.setFixtures({c.fixture});
        // The record that holds the fixture's output, among those it sent.
        QByteArray held;
        ASSERT_TRUE(waitUntil(
            [&] {
                const std::vector<QByteArray> all = records();
                for (std::size_t i = before; i < all.size(); ++i)
                    if (kindOf(all[i]) == int(c.kind) && maskIs(all[i], 0xFF))
                        held = all[i];
                return !held.isEmpty();
            },
            5000));
        const int header = c.kind == OutputProtocol::Kinet ? at(held, 68) : (at(held, 66) << 8) | at(held, 67);
        EXPECT_EQ(header, c.header);
        EXPECT_EQ(at(held, c.levelAt), 0xFF);
        // The rest of the project's outputs are held dark meanwhile.
        ASSERT_TRUE(waitUntil([&] { return fake->overrides.heldCount(fake->clock.elapsed()) == DmxLikeUniverses; }, 5000));
    }
    // The DALI fixture alone: every other output is still held, dark, and
    // none let go.
    const std::size_t beforeDali = records().size();
    highlighter.setFixtures({3});
    ASSERT_TRUE(waitUntil([&] { return records().size() >= beforeDali + DmxLikeUniverses; }, 5000));
    for (std::size_t i = beforeDali; i < records().size(); ++i)
        EXPECT_TRUE(maskIs(records()[i], 0xFF));
    EXPECT_EQ(fake->overrides.heldCount(fake->clock.elapsed()), DmxLikeUniverses);
    EXPECT_NE(highlighter.daliHighlighter(2), nullptr);
    // All together: every universe still held, and the DALI bus lit.
    highlighter.setFixtures({1, 2, 3, 6, 7});
    ASSERT_TRUE(waitUntil([&] { return fake->overrides.heldCount(fake->clock.elapsed()) == DmxLikeUniverses; }, 5000));
    EXPECT_EQ(highlighter.heldCount(), DmxLikeUniverses);
    EXPECT_NE(highlighter.daliHighlighter(2), nullptr);
    highlighter.setActive(false);
    ASSERT_TRUE(waitUntil([&] { return fake->overrides.heldCount(fake->clock.elapsed()) == 0; }, 5000));
    EXPECT_EQ(highlighter.daliHighlighter(2), nullptr);
}

TEST_F(SelectionHighlight, TheHighlighterKeepsTheControllerHighlightingUntilDeactivated)
{
    const NodeKey key = connectController();
    auto keepAlive = std::make_unique<ManualKeepAliveTimer>();
    ManualKeepAliveTimer& time = *keepAlive;
    SelectionHighlighter highlighter(services.nodeController(), cache, nullptr, std::move(keepAlive));
    highlighter.setNodeKey(key);
    highlighter.setFixtures({1});
    highlighter.setActive(true);
    // The Art-Net universe lit, every other one of the project held dark.
    constexpr std::size_t pass = DmxLikeUniverses;
    ASSERT_TRUE(waitUntil([&] { return records().size() == pass; }));
    EXPECT_EQ(records()[0], highlighter.lit().records.at(1));
    // Re-sent while it lasts, at least every 500 ms of the timer's time; each
    // pass reaches the controller before the time moves on.
    const auto keptAlive = [&](std::size_t count) {
        const long long started = time.nowMs;
        while (!time.advance(10) && time.nowMs - started < 3000) {
        }
        EXPECT_LE(time.nowMs - started, SelectionHighlighter::KeepAliveMs);
        return waitUntil([&] { return records().size() == count; });
    };
    const long long started = time.nowMs;
    for (std::size_t count = 2; count <= 3; ++count)
        ASSERT_TRUE(keptAlive(count * pass));
    EXPECT_GE(time.nowMs - started, 2 * SelectionHighlighter::KeepAliveMs - 100);
    // A change goes out at once: no time passes before it arrives. With
    // nothing selected every universe is still held, all dark: the
    // controller keeps following the desktop.
    const long long changed = time.nowMs;
    highlighter.setFixtures({});
    ASSERT_TRUE(waitUntil([&] { return records().size() == 4 * pass; }));
    EXPECT_LE(time.nowMs - changed, 300);
    for (std::size_t i = 3 * pass; i < 4 * pass; ++i)
        EXPECT_TRUE(maskIs(records()[i], 0xFF));
    EXPECT_EQ(at(records()[3 * pass], 68 + 10), 0);
    ASSERT_TRUE(keptAlive(5 * pass)) << "the keep-alive goes on with nothing selected";
    // Off: each universe is released once.
    highlighter.setActive(false);
    ASSERT_TRUE(waitUntil([&] { return records().size() == 6 * pass; }));
    for (std::size_t i = 5 * pass; i < 6 * pass; ++i)
        EXPECT_TRUE(maskIs(records()[i], 0));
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
