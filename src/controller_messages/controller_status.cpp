#include "controller_messages/controller_status.h"

#include "controller_messages/login_messages.h"
#include "controller_messages/net_message.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr std::size_t FixedLength = 232;
constexpr std::size_t UserEntrySize = 32;

} // namespace

void buildStatus(NetMessage& message, const ControllerStatus& status)
{
    NetMessageWriter writer(message, MessageType::STATUS);
    writer.u32(status.statusValue1);
    writer.u32(status.statusValue2);
    writer.u64(status.storageCapacity);
    writer.u8(status.storageState);
    writer.u8(status.statusByte2);
    writer.u16(static_cast<std::uint16_t>(status.utcOffsetMinutes));
    writer.u64(status.clockSeconds);
    writer.u32(status.statusValue3);
    writer.u32(status.statusValue4);
    writer.u32(status.statusValue5);
    writer.u32(status.statusValue8);
    writer.u32(status.statusValue6);
    writer.u32(status.statusValue7);
    writer.uuid(status.projectUuid);
    writer.fixedText(status.projectText, 128);
    writer.u32(status.statusValue10);
    writer.u64(status.statusValue11);
    writer.u32(status.guestGroups);
    writer.u32(static_cast<std::uint32_t>(status.statusValue9));
    writer.u8(status.statusByte4);
    const std::size_t values = std::min(status.valueList.size(), ControllerStatus::MaxValues);
    const std::size_t users
        = std::min(status.users.size(), (NetMessage::MaxSize - FixedLength - 2 * values) / UserEntrySize);
    writer.u8(static_cast<std::uint8_t>(values));
    writer.u8(static_cast<std::uint8_t>(users));
    writer.u8(status.statusByte3);
    for (std::size_t i = 0; i < values; ++i) {
        std::uint8_t little[2];
        qToLittleEndian(status.valueList[i], little);
        writer.block(little, 2);
    }
    std::size_t written = 0;
    for (const auto& [name, groups] : status.users) {
        if (written++ == users)
            break;
        writer.fixedText(name, ControllerUserNameWidth);
        std::uint8_t little[4];
        qToLittleEndian(groups, little);
        writer.block(little, 4);
    }
    writer.finish();
}

bool readStatus(const NetMessageView& message, ControllerStatus& status)
{
    if (!message.is(MessageType::STATUS) || message.length() < FixedLength)
        return false;
    ControllerStatus read;
    read.statusValue1 = message.u32(12);
    read.statusValue2 = message.u32(16);
    read.storageCapacity = message.u64(20);
    read.storageState = message.u8(28);
    read.statusByte2 = message.u8(29);
    read.utcOffsetMinutes = static_cast<std::int16_t>(message.u16(30));
    read.clockSeconds = message.u64(32);
    read.statusValue3 = message.u32(40);
    read.statusValue4 = message.u32(44);
    read.statusValue5 = message.u32(48);
    read.statusValue8 = message.u32(52);
    read.statusValue6 = message.u32(56);
    read.statusValue7 = message.u32(60);
    read.projectUuid = message.uuid(64);
    read.projectText = message.fixedText(80, 128);
    read.statusValue10 = message.u32(208);
    read.statusValue11 = message.u64(212);
    read.guestGroups = message.u32(220);
    read.statusValue9 = message.u32(224);
    read.statusByte4 = message.u8(228);
    const std::size_t values = message.u8(229);
    const std::size_t users = message.u8(230);
    read.statusByte3 = message.u8(231);
    const std::size_t valueCount = std::min({values, ControllerStatus::MaxValues, (message.length() - FixedLength) / 2});
    read.valueList.reserve(valueCount);
    for (std::size_t i = 0; i < valueCount; ++i)
        read.valueList.push_back(message.u16LittleEndian(FixedLength + 2 * i));
    const std::size_t usersAt = FixedLength + 2 * values;
    for (std::size_t i = 0; i < users && message.has(usersAt + i * UserEntrySize, UserEntrySize); ++i) {
        const std::size_t at = usersAt + i * UserEntrySize;
        const std::uint8_t* groups = message.bytes(at + ControllerUserNameWidth, 4);
        read.users[message.fixedText(at, ControllerUserNameWidth)] = qFromLittleEndian<std::uint32_t>(groups);
    }
    status = std::move(read);
    return true;
}
