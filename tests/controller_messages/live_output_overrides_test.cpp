// What a controller holds of the desktop's live output, as both ends rely on
// it: a record holds its universe until a record with an empty mask, the end
// message or HoldMs of silence; messages of another project never count.

#include "controller_messages/held_live_records.h"
#include "controller_messages/live_output_overrides.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"
#include "model/output/universe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace LiveOutputOverridesTestFile {

const QUuid Project = QUuid::fromString(QStringLiteral("{0f3c2a84-5b1e-4c6d-9a7f-2e8b4d6c1a90}"));

// A record of a DMX universe with address `port`; `mask` fills the channel mask.
QByteArray message(const QUuid& project, std::uint8_t port, std::uint8_t mask)
{
    std::uint8_t record[LiveOutputRecordSize] = {};
    record[1] = 1;
    std::memset(record + 2, mask, 64);
    record[67] = port;
    NetMessage built;
    buildLiveOutput(built, project, record);
    return built.toByteArray();
}

QByteArray end(const QUuid& project)
{
    NetMessage built;
    buildLiveOutputEnd(built, project);
    return built.toByteArray();
}

bool take(LiveOutputOverrides& overrides, const QByteArray& bytes, std::int64_t now)
{
    return overrides.take(NetMessageView(bytes), now);
}

TEST(LiveOutputOverrides, ARecordHoldsItsUniverseUntilReleasedEndedOrSilent)
{
    LiveOutputOverrides overrides(Project);
    EXPECT_TRUE(take(overrides, message(Project, 1, 0xFF), 0));
    EXPECT_TRUE(take(overrides, message(Project, 2, 0xFF), 0));
    EXPECT_EQ(overrides.heldCount(0), 2u);

    // Keep-alives inside the hold keep universe 1; universe 2 falls silent.
    for (std::int64_t now = 500; now <= 3000; now += LiveOutputOverrides::KeepAliveMs)
        take(overrides, message(Project, 1, 0xFF), now);
    EXPECT_EQ(overrides.heldCount(LiveOutputOverrides::HoldMs), 2u);
    EXPECT_EQ(overrides.heldCount(LiveOutputOverrides::HoldMs + 1), 1u);
    EXPECT_TRUE(overrides.isHeld(message(Project, 1, 0).mid(28), 3000));
    EXPECT_FALSE(overrides.isHeld(message(Project, 2, 0).mid(28), 3000));
    overrides.expire(3000);
    EXPECT_EQ(overrides.heldCount(0), 1u);

    // An empty mask releases its universe only.
    take(overrides, message(Project, 2, 0xFF), 3100);
    take(overrides, message(Project, 1, 0x00), 3100);
    EXPECT_EQ(overrides.heldCount(3100), 1u);
    EXPECT_TRUE(overrides.isHeld(message(Project, 2, 0).mid(28), 3100));
    // The end message releases everything.
    EXPECT_TRUE(take(overrides, end(Project), 3200));
    EXPECT_EQ(overrides.heldCount(3200), 0u);
}

TEST(LiveOutputOverrides, AnotherProjectsOrAMalformedMessageHoldsNothing)
{
    LiveOutputOverrides overrides(Project);
    const QUuid other = QUuid::createUuid();
    EXPECT_FALSE(take(overrides, message(other, 1, 0xFF), 0));
    EXPECT_EQ(overrides.heldCount(0), 0u);
    take(overrides, message(Project, 1, 0xFF), 0);
    EXPECT_FALSE(take(overrides, end(other), 10));
    EXPECT_EQ(overrides.heldCount(10), 1u);
    // A message cut short, another type, nothing at all.
    EXPECT_FALSE(take(overrides, message(Project, 3, 0xFF).left(20), 20));
    NetMessage status;
    buildEmptyMessage(status, MessageType::FORMAT_STORAGE);
    EXPECT_FALSE(take(overrides, status.toByteArray(), 20));
    EXPECT_EQ(overrides.heldCount(20), 1u);
    // A controller without a project takes nothing; a new project drops the old holds.
    LiveOutputOverrides idle;
    EXPECT_FALSE(take(idle, message(Project, 1, 0xFF), 0));
    overrides.setProject(other);
    EXPECT_EQ(overrides.heldCount(20), 0u);
}

// A record of `kind` whose header (from byte 66) is `header`, its values all
// `level` (a kind without values: the bytes after the longest header), and
// the mask all on or all off.
QByteArray record(OutputProtocol kind, const std::vector<std::uint8_t>& header, std::uint8_t level, bool held)
{
    std::uint8_t bytes[LiveOutputRecordSize] = {};
    bytes[0] = std::uint8_t(std::uint16_t(kind) >> 8);
    bytes[1] = std::uint8_t(kind);
    std::memset(bytes + 2, held ? 0xFF : 0, 64);
    std::copy(header.begin(), header.end(), bytes + 66);
    const int values = liveOutputValuesOffset(std::uint16_t(kind));
    const std::size_t from = values > 0 ? std::size_t(values) : 75;
    std::memset(bytes + from, level, LiveOutputRecordSize - from);
    NetMessage built;
    buildLiveOutput(built, Project, bytes);
    return built.toByteArray();
}

TEST(LiveOutputOverrides, AUniverseWhoseLevelsChangedIsLetGoByItsRelease)
{
    LiveOutputOverrides overrides(Project);
    take(overrides, record(OutputProtocol::ArtNet, {0, 1}, 200, true), 0);
    take(overrides, record(OutputProtocol::ArtNet, {0, 1}, 100, true), 100);
    EXPECT_EQ(overrides.heldCount(100), 1u);
    // The release carries no levels of the universe's last record.
    take(overrides, record(OutputProtocol::ArtNet, {0, 1}, 0, false), 200);
    EXPECT_EQ(overrides.heldCount(200), 0u);
}

struct KindCase
{
    OutputProtocol kind;
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
};

// Each kind's header as the desktop fills it: universe number (DMX, Art-Net,
// sACN), supply fields, port and address (KiNET), a 16-bit number (DVI),
// device id, universe and port (JDZ); a DALI interface has no values.
const KindCase KindCases[] = {
    {OutputProtocol::Dmx, {0, 0}, {0, 1}},
    {OutputProtocol::ArtNet, {0, 1}, {1, 1}},
    {OutputProtocol::Sacn, {0, 6}, {0, 7}},
    {OutputProtocol::Kinet, {1, 0, 1, 0, 3, 127, 0, 0, 1}, {1, 0, 1, 0, 3, 127, 0, 0, 2}},
    {OutputProtocol::Dvi, {0, 4, 0, 0, 0}, {0, 5, 0, 0, 0}},
    {OutputProtocol::JdzDmx, {0, 9, 0, 0, 1, 0}, {0, 9, 0, 0, 2, 0}},
    {OutputProtocol::JdzSdi, {0, 9, 0, 3, 0, 0}, {0, 9, 0, 4, 0, 0}},
    {OutputProtocol::Dali, {0, 1}, {0, 2}},
};

TEST(LiveOutputOverrides, EachKindHoldsTwoAddressesApartAndLevelsNeverSplitOne)
{
    for (const KindCase& kindCase : KindCases) {
        SCOPED_TRACE(int(kindCase.kind));
        LiveOutputOverrides overrides(Project);
        std::int64_t now = 0;
        for (const std::uint8_t level : {std::uint8_t(0), std::uint8_t(255), std::uint8_t(17)}) {
            take(overrides, record(kindCase.kind, kindCase.first, level, true), now);
            take(overrides, record(kindCase.kind, kindCase.second, std::uint8_t(255 - level), true), now);
            EXPECT_EQ(overrides.heldCount(now), 2u);
            now += 100;
        }
        // Each release lets its own universe go, whatever its levels.
        take(overrides, record(kindCase.kind, kindCase.first, 99, false), now);
        EXPECT_EQ(overrides.heldCount(now), 1u);
        EXPECT_TRUE(overrides.isHeld(record(kindCase.kind, kindCase.second, 1, true).mid(28), now));
        take(overrides, record(kindCase.kind, kindCase.second, 98, false), now);
        EXPECT_EQ(overrides.heldCount(now), 0u);
    }
}

// A record of a kind of output no controller has names nothing it holds.
TEST(LiveOutputOverrides, ARecordOfNoOutputKindHoldsNothing)
{
    LiveOutputOverrides overrides(Project);
    QByteArray noKind = message(Project, 0, 0xFF);
    noKind[28] = char(0xFF);
    noKind[29] = char(0xFF);
    EXPECT_TRUE(take(overrides, noKind, 0));
    EXPECT_EQ(overrides.heldCount(0), 0u);
}

// The record of one universe, by its kind and number; `mask` fills the mask.
QByteArray universeRecord(std::uint16_t kind, std::uint16_t universe, std::uint8_t mask, std::uint8_t level = 0)
{
    QByteArray bytes(int(LiveOutputRecordSize), '\0');
    bytes[0] = char(kind >> 8);
    bytes[1] = char(kind);
    std::memset(bytes.data() + 2, mask, 64);
    bytes[66] = char(universe >> 8);
    bytes[67] = char(universe);
    bytes[68] = char(level);
    return bytes;
}

// Pass by pass, what a desktop held and no longer sends is released once,
// after the pass's own records; nothing it never held, and nothing twice.
TEST(HeldLiveRecords, AUniverseLeftOutOfAPassIsReleasedOnceAndOnlyIt)
{
    const auto artNet = std::uint16_t(OutputProtocol::ArtNet);
    const auto sacn = std::uint16_t(OutputProtocol::Sacn);
    struct Step
    {
        const char* what;
        std::vector<QByteArray> sent;
        std::vector<QByteArray> released;
        std::size_t held;
    };
    const std::vector<Step> steps = {
        {"two held", {universeRecord(artNet, 35, 0xFF, 9), universeRecord(sacn, 6, 0xFF)}, {}, 2},
        {"the same, new levels", {universeRecord(artNet, 35, 0xFF, 200), universeRecord(sacn, 6, 0xFF)}, {}, 2},
        {"renumbered", {universeRecord(artNet, 291, 0xFF), universeRecord(sacn, 6, 0xFF)}, {universeRecord(artNet, 35, 0, 200)}, 2},
        {"one released by the desktop", {universeRecord(artNet, 291, 0), universeRecord(sacn, 6, 0xFF)}, {}, 1},
        {"nothing sent", {}, {universeRecord(sacn, 6, 0)}, 0},
        {"nothing held", {}, {}, 0},
        {"no record", {QByteArray(10, '\1')}, {}, 0},
    };
    HeldLiveRecords held;
    for (const Step& step : steps) {
        for (const QByteArray& sent : step.sent)
            held.sent(sent);
        EXPECT_EQ(held.endPass(), step.released) << step.what;
        EXPECT_EQ(held.heldCount(), step.held) << step.what;
    }
    held.sent(universeRecord(artNet, 1, 0xFF));
    held.sent(universeRecord(artNet, 2, 0xFF));
    EXPECT_TRUE(held.holds(universeRecord(artNet, 1, 0)));
    EXPECT_EQ(held.releaseAll(), (std::vector<QByteArray>{universeRecord(artNet, 1, 0), universeRecord(artNet, 2, 0)}));
    EXPECT_TRUE(held.releaseAll().empty());
}

} // namespace LiveOutputOverridesTestFile
