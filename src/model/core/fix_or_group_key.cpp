/*
 * Builds, unpacks and streams the eight-byte keys. The factories write into a default key whose
 * bytes all start at zero, so bytes a kind does not use stay zero and keys for the same target
 * compare equal. Ids inside the key have their high byte first, while load and save move the whole
 * key as one integer.
 */
#include "model/core/fix_or_group_key.h"

#include "archive/stream.h"

FixOrGroupKey FixOrGroupKey::make(std::uint8_t kind, std::uint16_t objectId)
{
    FixOrGroupKey key;
    key.m_bytes[0] = kind;
    key.m_bytes[1] = static_cast<std::uint8_t>(objectId >> 8);
    key.m_bytes[2] = static_cast<std::uint8_t>(objectId);
    return key;
}

FixOrGroupKey FixOrGroupKey::makeFixture(std::uint16_t fixtureId)
{
    return make(Fixture, fixtureId);
}

FixOrGroupKey FixOrGroupKey::makeGroup(std::uint16_t groupId)
{
    return make(Group, groupId);
}

FixOrGroupKey FixOrGroupKey::makeElement(std::uint16_t elementId)
{
    FixOrGroupKey key;
    key.m_bytes[0] = FixtureElement;
    // Element ids sit in bytes 3-4, so make() does not fit here: id 0x0102 gives bytes 2, 0, 0, 1,
    // 2.
    key.m_bytes[3] = static_cast<std::uint8_t>(elementId >> 8);
    key.m_bytes[4] = static_cast<std::uint8_t>(elementId);
    return key;
}

FixOrGroupKey FixOrGroupKey::makeElementByIndex(std::uint16_t fixtureId, std::uint8_t elementIndex)
{
    FixOrGroupKey key = make(FixtureElementByIndex, fixtureId);
    key.m_bytes[3] = elementIndex;
    return key;
}

std::uint16_t FixOrGroupKey::getObjectId() const
{
    return static_cast<std::uint16_t>((m_bytes[1] << 8) | m_bytes[2]);
}

std::uint16_t FixOrGroupKey::getElementId() const
{
    return static_cast<std::uint16_t>((m_bytes[3] << 8) | m_bytes[4]);
}

std::uint64_t FixOrGroupKey::toUInt64() const
{
    std::uint64_t value = 0;
    // Runs from byte 7 down so that byte 0 ends lowest: fixture 258 has bytes 1, 1, 2 and gives
    // 0x020101.
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | m_bytes[i];
    return value;
}

FixOrGroupKey FixOrGroupKey::fromUInt64(std::uint64_t value)
{
    FixOrGroupKey key;
    for (int i = 0; i < 8; ++i)
        key.m_bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return key;
}

void FixOrGroupKey::load(Archive::InStream& in)
{
    quint64 value = 0;
    in >> value;
    *this = fromUInt64(value);
}

void FixOrGroupKey::save(Archive::OutStream& out) const
{
    out << static_cast<quint64>(toUInt64());
}
