// What a controller holds of the desktop's live output, as both ends rely on
// it: a record holds its universe until a record with an empty mask, the end
// message or HoldMs of silence; messages of another project never count.

#include "controller_messages/live_output_overrides.h"
#include "controller_messages/net_message.h"
#include "controller_messages/transfer_messages.h"

#include <gtest/gtest.h>

#include <cstring>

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

} // namespace LiveOutputOverridesTestFile
