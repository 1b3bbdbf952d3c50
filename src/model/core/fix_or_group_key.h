#pragma once

// The 8-byte key of a controllable thing: a fixture, a fixture element, a
// group or another target. Byte 0 is the kind; for fixtures, groups and
// elements by index bytes 1-2 hold the object id (most significant byte
// first) and byte 3 the element index; for elements by element id bytes 3-4
// hold that id. Keys compare as a whole; in a stream a key is one uint64 whose
// lowest byte is byte 0.

#include "archive/record_code.h"

#include <array>
#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class FixOrGroupKey
{
public:
    ARCHIVE_RECORD_CODE(FixOrGroupKey, 127)

    enum Kind : std::uint8_t {
        None = 0,
        Fixture = 1,
        FixtureElement = 2,
        Group = 3,
        PixelMatrix = 4,
        FixtureElementByIndex = 7,
        PixtureGroup = 21,
    };

    using Bytes = std::array<std::uint8_t, 8>;

    // The all-zero key.
    FixOrGroupKey() = default;
    explicit FixOrGroupKey(const Bytes& bytes) : m_bytes(bytes) {}

    static FixOrGroupKey makeFixture(std::uint16_t fixtureId);
    static FixOrGroupKey makeGroup(std::uint16_t groupId);
    static FixOrGroupKey makeElement(std::uint16_t elementId);
    static FixOrGroupKey makeElementByIndex(std::uint16_t fixtureId, std::uint8_t elementIndex);
    // A key of any kind naming an object id in bytes 1-2.
    static FixOrGroupKey make(std::uint8_t kind, std::uint16_t objectId);

    std::uint8_t getKind() const { return m_bytes[0]; }
    // Bytes 1-2: the fixture or group of kinds 1, 3 and 7.
    std::uint16_t getObjectId() const;
    // Byte 3: the element index of kind 7.
    std::uint8_t getElementIndex() const { return m_bytes[3]; }
    // Bytes 3-4: the fixture element of kind 2.
    std::uint16_t getElementId() const;

    const Bytes& bytes() const { return m_bytes; }
    Bytes& bytes() { return m_bytes; }
    bool isNull() const { return toUInt64() == 0; }

    // The stream value: byte 0 in the lowest 8 bits.
    std::uint64_t toUInt64() const;
    static FixOrGroupKey fromUInt64(std::uint64_t value);

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const FixOrGroupKey&) const = default;
    bool operator<(const FixOrGroupKey& other) const { return toUInt64() < other.toUInt64(); }

private:
    Bytes m_bytes{};
};
