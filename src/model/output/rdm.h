#pragma once

// The RDM side of the project model: the key that names the universe RDM
// traffic runs on, independent of archive object ids, and the project's RDM
// test schedules.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/output/universe.h"
#include "scheduling/test_schedule.h"

#include <QByteArray>
#include <QMetaType>

#include <cstdint>
#include <map>
#include <optional>

class QDataStream;

namespace Rdm {

class UniverseKey;

namespace Detail {

// Builds keys of each kind and reaches their port.
struct UniverseKeyHelper
{
    // Kind 1: a DMX output of a controller, 0-based.
    static UniverseKey createDmx(std::uint32_t output);
    // Kind 4: an Art-Net universe (port address).
    static UniverseKey createArtnet(std::uint32_t universe);
    // Kind 128: an output of an Ethernet-DMX node or remote DMX device of the
    // hardware type (114, 110 or 109).
    template <std::uint8_t HardwareType>
    static UniverseKey createJdz(std::uint8_t deviceNumber, std::uint8_t output);

    // Kinds 1 and 4: the number; kind 128: the output byte; else 0.
    static std::uint32_t getPort(const UniverseKey& key);
    // Kinds 1 and 4: the number; kind 128: the output byte (low 8 bits); other kinds unchanged.
    static void setPort(UniverseKey& key, std::uint32_t port);

private:
    static UniverseKey createJdzOfType(std::uint8_t hardwareType, std::uint8_t deviceNumber, std::uint8_t output);
};

} // namespace Detail

// The universe RDM traffic runs on. The kinds are the output-protocol values
// of the same outputs: 1 DMX output, 4 Art-Net universe, 128 node output; -1 none.
// For kind 128 the number packs, from the low byte up: hardware type, 0,
// device number, output.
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
    std::uint32_t port() const { return Detail::UniverseKeyHelper::getPort(*this); }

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

namespace Detail {

template <std::uint8_t HardwareType>
UniverseKey UniverseKeyHelper::createJdz(std::uint8_t deviceNumber, std::uint8_t output)
{
    static_assert(HardwareType == 114 || HardwareType == 110 || HardwareType == 109,
                  "RDM node keys name the QVN W4, JDZ 10 and JDZ 20");
    return createJdzOfType(HardwareType, deviceNumber, output);
}

} // namespace Detail

} // namespace Rdm

Q_DECLARE_METATYPE(Rdm::UniverseKey)

// The project's RDM test schedules, the single object 21 of project array 0:
// per 32-bit key an optional schedule.
class RdmProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(654)
    static constexpr Archive::ArrayId _getArrayId() { return 0; }
    static constexpr Archive::ObjectId SingleObjectId = 21;

    // The key older archives kept their single schedule under.
    static constexpr std::uint32_t LegacyKey = 0xFFFFFFFFu;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Empty when the key is absent or has no schedule.
    std::optional<TestSchedule> getTestSchedule(std::uint32_t key) const;
    void setTestSchedule(std::uint32_t key, const TestSchedule& schedule) { m_testSchedules[key] = schedule; }
    // Enters the key without a schedule when it is absent.
    void addTestScheduleKey(std::uint32_t key) { m_testSchedules.try_emplace(key); }
    bool hasTestSchedule(std::uint32_t key) const;
    bool containsTestScheduleKey(std::uint32_t key) const { return m_testSchedules.count(key) != 0; }
    const std::map<std::uint32_t, std::optional<TestSchedule>>& getTestSchedules() const { return m_testSchedules; }

private:
    std::map<std::uint32_t, std::optional<TestSchedule>> m_testSchedules;
};
