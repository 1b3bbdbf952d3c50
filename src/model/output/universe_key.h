#pragma once

// The universe RDM traffic runs on. The kinds are the output-protocol values
// of the same outputs: 1 DMX output, 4 Art-Net universe, 128 node output; -1 none.
// For kind 128 the number packs, from the low byte up: hardware type, 0,
// device number, output.

#include "model/output/universe.h"
#include "scheduling/test_schedule.h"

#include <QByteArray>
#include <QMetaType>

#include <cstdint>

class QDataStream;

namespace Rdm {

namespace Detail {
struct UniverseKeyHelper;
} // namespace Detail

class UniverseKey
{
public:
    enum Kind : std::int16_t {
        NoKind = -1,
        DmxKind = 1,
        ArtNetKind = 4,
        JdzKind = 128,
    };

    UniverseKey() = default;
    UniverseKey(std::int16_t kind, std::uint32_t number) : m_kind(kind), m_number(number) {}

    // The key of a universe address: JdzDmx addresses name the node read from
    // the current database by the address's device id (the empty key when it
    // does not exist), ArtNet and Dmx addresses their number; every other
    // address gives the empty key.
    static UniverseKey fromAddress(const Universe::Address& address);

    std::int16_t getKind() const { return m_kind; }
    std::uint32_t getNumber() const { return m_number; }

    static bool isValid(std::int16_t kind) { return kind == DmxKind || kind == ArtNetKind || kind == JdzKind; }
    bool isValid() const { return isValid(m_kind); }
    // Kinds 1 and 4: the number; kind 128: the output byte; else 0.
    std::uint32_t port() const;

    // "DMX output %d", "Art-Net universe %d", "JDZ %d number %d, output %d"
    // or "unknown universe", at most 35 characters.
    QByteArray toString() const;

    bool operator==(const UniverseKey& other) const { return m_kind == other.m_kind && m_number == other.m_number; }
    bool operator!=(const UniverseKey& other) const { return !(*this == other); }
    // By kind as unsigned 16 bits, then number: the empty key sorts last.
    bool operator<(const UniverseKey& other) const;

private:
    friend struct Detail::UniverseKeyHelper;

    std::int16_t m_kind = NoKind;
    std::uint32_t m_number = 0;
};

// Kind as int16, then number as int32, in the data stream's byte order: the
// six bytes of controller network messages.
QDataStream& operator<<(QDataStream& stream, const UniverseKey& key);
QDataStream& operator>>(QDataStream& stream, UniverseKey& key);

} // namespace Rdm

Q_DECLARE_METATYPE(Rdm::UniverseKey)
