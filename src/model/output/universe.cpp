/*
 * Reads, writes and renumbers output universes and turns their address into the numbers that
 * users, output drivers and output keys need. The protocol of the address drives nearly
 * everything: it picks which fields are stored, what number and port mean, how many channels fit
 * and whether the priority byte holds an sACN priority or the Art-Net option. Since load reads the
 * address first, the rest of the record can branch on it, and save has to mirror that order.
 * Numbers of DALI interfaces, KiNET supplies and remote devices are looked up in the current
 * database at each call, not kept here.
 */
#include "model/output/universe.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/remote_device.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/object_lookup.h"
#include "model/output/hmz_patch_record.h"
#include "model/output/kinet_power_supply.h"
#include "pellin_core/calendar_names.h"

#include <stdexcept>
#include <vector>

namespace {

// Archive versions of the older stored forms.
constexpr quint16 FirstChannelPriorities = 25;
// Versions 25 to 27 do store channel priorities, but load reads them only to get past them and
// then resets them.
constexpr quint16 LastResetChannelPriorities = 27;
constexpr quint16 FirstHmzRecords = 62;
// Up to this version stored ids count from 1, so a stored 5 loads as 4.
constexpr quint16 LastOneBasedHmzIds = 71;
constexpr quint16 FirstArtNetOptionByte = 251;
constexpr quint16 FirstReservedIds = 251;
constexpr quint16 FirstSacnOption = 254;
constexpr quint16 FirstPatchRecords = 362;
constexpr quint16 FirstTrailingValue = 700;
// Versions 700 to 704 end the record with one extra uint32, which has to be consumed though
// nothing uses it.
constexpr quint16 LastTrailingValue = 704;

constexpr std::uint8_t DefaultSacnPriority = 100;
constexpr std::uint8_t DefaultSacnOption = 3;

// Smallest stored sizes of set elements, to check counts against the stream.
constexpr quint64 MinReservedId = 4;
constexpr quint64 MinPatchRecord = 2 + 12; // tag, record

// Also decides the stored layout of an address: adding a protocol here makes load and save expect
// a port after the number, which changes the archive format for that protocol.
bool isPorted(OutputProtocol protocol)
{
    return protocol == OutputProtocol::Kinet || protocol == OutputProtocol::JdzDmx
           || protocol == OutputProtocol::JdzSdi;
}

// Both node kinds keep a remote device id in number and a port in port, so an address stays
// meaningful when it switches between them.
bool isNode(OutputProtocol protocol)
{
    return protocol == OutputProtocol::JdzDmx || protocol == OutputProtocol::JdzSdi;
}

std::uint16_t low16(std::uint32_t value)
{
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

// Replaces the low half only: 0x00050007 with 9 becomes 0x00050009.
void setLow16(std::uint32_t& value, std::uint16_t low)
{
    value = (value & 0xFFFF0000u) | low;
}

std::uint32_t daliInterfaceNumber(std::uint32_t interfaceId)
{
    const Archive::ConstObjectPtr<DaliInterface> dali = Tarnel::lookUpCurrent<DaliInterface>(interfaceId);
    return dali ? dali->getUserNumber() : 0;
}

// Hardware type and device number of a remote device; 255 and 0 when it does not exist.
std::pair<std::uint8_t, std::uint8_t> remoteDeviceKey(std::uint32_t deviceId)
{
    const Archive::ConstObjectPtr<RemoteDevice> device = Tarnel::lookUpCurrent<RemoteDevice>(deviceId);
    if (!device)
        return {255, 0};
    return {device->getType(), device->getNumber()};
}

} // namespace

// ---- HmzPatchRecord ----

void HmzPatchRecord::load(Archive::InStream& in)
{
    quint32 id = 0;
    quint32 stored = 0;
    in >> id >> stored >> startChannel >> channelCount;
    // The subtraction is unsigned, so a stored 0 wraps to 0xFFFFFFFF and ends up as objectId -1.
    if (in.version <= LastOneBasedHmzIds)
        --id;
    objectId = static_cast<std::int32_t>(id);
    value = stored;
}

// Writes 4 + 4 + 2 + 2 = 12 bytes, the record size MinPatchRecord counts on. Only the low 32 bits
// of value are stored.
void HmzPatchRecord::save(Archive::OutStream& out) const
{
    out << quint32(objectId) << quint32(value & 0xFFFFFFFFu) << quint16(startChannel) << quint16(channelCount);
}

// Ids compare as unsigned, which puts a negative objectId such as -1 after the others. The channel
// count takes no part, so in a set two records that differ only in it count as the same and the
// second is not inserted.
bool HmzPatchRecord::operator<(const HmzPatchRecord& other) const
{
    return std::make_tuple(static_cast<std::uint32_t>(objectId), startChannel, value)
           < std::make_tuple(static_cast<std::uint32_t>(other.objectId), other.startChannel, other.value);
}

// Splits the address into 7, 4 and 4 bits: 0x7FFF gives 127/15/15 (32767). Bit 15 is masked out of
// the first part but still counts in the number in brackets.
QString artNetPortAddressText(std::uint16_t portAddress)
{
    // In the locale's digits, as every number the program shows.
    return QStringLiteral("%1/%2/%3 (%4)")
        .arg(Pellin::numberText((portAddress >> 8) & 0x7F), Pellin::numberText((portAddress >> 4) & 0x0F),
             Pellin::numberText(portAddress & 0x0F), Pellin::numberText(portAddress));
}

// ---- Universe::Address ----

std::uint32_t Universe::Address::getNodeId() const
{
    switch (protocol) {
    case OutputProtocol::QvnDmx:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return number;
    default:
        return 0;
    }
}

std::uint16_t Universe::Address::getPort() const
{
    return isPorted(protocol) ? port : 0;
}

// Unlike the display number this adds no 1: a Dmx address with number 0 gives 0 here, while the
// user sees 1.
std::uint16_t Universe::Address::getUniverseNumber() const
{
    switch (protocol) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::ArtNet:
    case OutputProtocol::Sacn:
    case OutputProtocol::Dvi:
    case OutputProtocol::CorvaneBrevlox:
        return low16(number);
    case OutputProtocol::Kinet:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return port;
    case OutputProtocol::Dali:
        return low16(daliInterfaceNumber(number));
    default:
        return 0;
    }
}

std::uint32_t Universe::Address::getChannelCapacity() const
{
    switch (protocol) {
    case OutputProtocol::JdzSdi:
        return 1536;
    case OutputProtocol::Dali:
        return 64;
    case OutputProtocol::CorvaneBrevlox:
        return 16;
    default:
        return 512;
    }
}

void Universe::Address::load(Archive::InStream& in)
{
    quint32 storedProtocol = 0;
    in >> storedProtocol;
    // The protocol is stored in 32 bits but the enum has 16, so the upper half is dropped. It must
    // be known before anything else is read, because it decides how many bytes follow.
    protocol = static_cast<OutputProtocol>(storedProtocol & 0xFFFF);
    if (isPorted(protocol)) {
        in >> number >> port;
    } else if (protocol == OutputProtocol::QvnDmx || protocol == OutputProtocol::Dali) {
        in >> number;
    } else {
        quint16 low = 0;
        in >> low;
        setLow16(number, low);
    }
}

// Must choose the same branches as load: 6 bytes after the protocol for the ported kinds, 4 for
// QvnDmx and Dali, 2 for the rest, None included.
void Universe::Address::save(Archive::OutStream& out) const
{
    out << quint32(static_cast<std::uint16_t>(protocol));
    if (isPorted(protocol))
        out << quint32(number) << quint16(port);
    else if (protocol == OutputProtocol::QvnDmx || protocol == OutputProtocol::Dali)
        out << quint32(number);
    else
        out << quint16(low16(number));
}

// ---- Universe ----

std::array<std::uint8_t, Universe::ChannelPriorityCount> Universe::filledPriorities()
{
    std::array<std::uint8_t, ChannelPriorityCount> priorities;
    priorities.fill(NoChannelPriority);
    return priorities;
}

// For the other protocols the member defaults stand. Art-Net thereby gets option 0, since its
// option lives in m_priority.
Universe::Universe(std::uint32_t controllerId, const Address& address)
    : m_controllerId(controllerId)
    , m_address(address)
{
    if (address.protocol == OutputProtocol::Sacn) {
        m_priority = DefaultSacnPriority;
        m_protocolOption = DefaultSacnOption;
    }
}

std::unique_ptr<Archive::ObjectBase> Universe::clone() const
{
    return std::make_unique<Universe>(*this);
}

// Reads the fields in the order save writes them, with version checks for those that older
// archives lack or store differently. A field missing from an old archive gets its default or an
// empty set.
void Universe::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> m_controllerId;
    Archive::readRecord(in, m_address);

    if (m_address.protocol == OutputProtocol::Sacn) {
        in >> m_priority;
        // Filled before the version check, so that archives without the array, and channels beyond
        // a shorter stored one, end up with no priority of their own.
        m_channelPriorities = filledPriorities();
        if (v >= FirstChannelPriorities) {
            in.beginTag(Archive::TagArray);
            const quint32 count = in.readCount(1);
            // Each channel has one place: more stored priorities are a bad file.
            if (count > ChannelPriorityCount)
                throw std::runtime_error("Error reading from file");
            for (quint32 channel = 0; channel < count; ++channel)
                in >> m_channelPriorities[channel];
            in.endTag(Archive::TagArray);
            // The array still had to be read above to bring the stream to the option byte and the
            // sets.
            if (v <= LastResetChannelPriorities)
                m_channelPriorities = filledPriorities();
        }
        m_protocolOption = DefaultSacnOption;
        if (v >= FirstSacnOption)
            in >> m_protocolOption;
    } else if (m_address.protocol == OutputProtocol::ArtNet) {
        if (v >= FirstArtNetOptionByte) {
            in >> m_priority;
        } else {
            // Older archives hold a bool here, which becomes option 1 or 0.
            bool option = false;
            in >> option;
            m_priority = option ? 1 : 0;
        }
    }

    // The sets are filled by insertion, so they are emptied first; otherwise loading into a used
    // object would mix old and new entries.
    m_reservedIds.clear();
    m_patchRecords.clear();
    m_hmzPatchRecords.clear();
    if (v >= FirstReservedIds) {
        in.beginTag(Archive::TagSet);
        const quint32 count = in.readCount(MinReservedId);
        for (quint32 i = 0; i < count; ++i) {
            quint32 id = 0;
            in >> id;
            m_reservedIds.insert(id);
        }
        in.endTag(Archive::TagSet);
        // Nested because patch records came later than the reserved ids they follow: versions 251
        // to 361 have the ids but no patch records.
        if (v >= FirstPatchRecords) {
            in.beginTag(Archive::TagSet);
            const quint32 records = in.readCount(MinPatchRecord);
            for (quint32 i = 0; i < records; ++i) {
                PatchRecord record;
                Archive::readRecord(in, record);
                m_patchRecords.insert(record);
            }
            in.endTag(Archive::TagSet);
        }
    }
    // Hmz records are older than both sets above, so this check stands on its own: a version 100
    // archive has these records and neither of the others.
    if (v >= FirstHmzRecords) {
        in.beginTag(Archive::TagSet);
        const quint32 records = in.readCount(MinPatchRecord);
        for (quint32 i = 0; i < records; ++i) {
            HmzPatchRecord record;
            Archive::readRecord(in, record);
            m_hmzPatchRecords.insert(record);
        }
        in.endTag(Archive::TagSet);
    }
    if (v >= FirstTrailingValue && v <= LastTrailingValue) {
        quint32 dropped = 0;
        in >> dropped;
    }
}

// Writes the newest layout only, without the extra value of versions 700 to 704. The three sets
// are written even when empty, since load expects their tags and counts.
void Universe::save(Archive::OutStream& out) const
{
    out << quint32(m_controllerId);
    Archive::writeRecord(out, m_address);
    if (m_address.protocol == OutputProtocol::Sacn) {
        out << quint8(m_priority);
        out.beginTag(Archive::TagArray, true);
        out << quint32(m_channelPriorities.size());
        for (std::uint8_t priority : m_channelPriorities)
            out << quint8(priority);
        out.endTag(Archive::TagArray);
        out << quint8(m_protocolOption);
    } else if (m_address.protocol == OutputProtocol::ArtNet) {
        out << quint8(m_priority);
    }

    out.beginTag(Archive::TagSet, true);
    out << quint32(m_reservedIds.size());
    for (std::uint32_t id : m_reservedIds)
        out << quint32(id);
    out.endTag(Archive::TagSet);

    out.beginTag(Archive::TagSet, true);
    out << quint32(m_patchRecords.size());
    for (const PatchRecord& record : m_patchRecords)
        Archive::writeRecord(out, record);
    out.endTag(Archive::TagSet);

    out.beginTag(Archive::TagSet, true);
    out << quint32(m_hmzPatchRecords.size());
    for (const HmzPatchRecord& record : m_hmzPatchRecords)
        Archive::writeRecord(out, record);
    out.endTag(Archive::TagSet);
}

// The sum is cut to 16 bits, so a stored 65535 shows as 0.
std::uint16_t Universe::getDisplayNumber() const
{
    switch (m_address.protocol) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::Sacn:
        return static_cast<std::uint16_t>(low16(m_address.number) + 1);
    case OutputProtocol::Kinet:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        return static_cast<std::uint16_t>(m_address.port + 1);
    case OutputProtocol::Dali:
        return low16(daliInterfaceNumber(m_address.number));
    default:
        return low16(m_address.number);
    }
}

// Display number 1 is stored as 0 for the kinds counted from 1, and 0 wraps to 65535. The high 16
// bits of the number stay as they were.
void Universe::setDisplayNumber(std::uint16_t number)
{
    switch (m_address.protocol) {
    case OutputProtocol::Dmx:
    case OutputProtocol::Wendlorn:
    case OutputProtocol::Sacn:
        setLow16(m_address.number, static_cast<std::uint16_t>(number - 1));
        break;
    case OutputProtocol::Kinet:
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi:
        m_address.port = static_cast<std::uint16_t>(number - 1);
        break;
    case OutputProtocol::ArtNet:
    case OutputProtocol::Dvi:
    case OutputProtocol::QvnDmx:
    case OutputProtocol::CorvaneBrevlox:
        setLow16(m_address.number, number);
        break;
    default:
        break; // DALI numbers come from the interface; unknown kinds have no number
    }
}

// Takes the number as stored, without the offset of setDisplayNumber: for a Dmx universe raw 0 is
// display number 1.
void Universe::setRawNumber(std::uint16_t number)
{
    setLow16(m_address.number, number);
}

// Any other change is ignored, as number and port would mean something else under the new
// protocol.
void Universe::setProtocol(OutputProtocol protocol)
{
    if (isNode(m_address.protocol) && isNode(protocol))
        m_address.protocol = protocol;
}

std::uint8_t Universe::getProtocolOption() const
{
    if (m_address.protocol == OutputProtocol::Sacn)
        return m_protocolOption;
    if (m_address.protocol == OutputProtocol::ArtNet)
        return m_priority;
    return 0;
}

void Universe::setProtocolOption(std::uint8_t option)
{
    if (m_address.protocol == OutputProtocol::Sacn)
        m_protocolOption = option;
    else if (m_address.protocol == OutputProtocol::ArtNet)
        m_priority = option;
}

// The protocol check protects Art-Net universes, where the same byte holds the protocol option.
void Universe::setPriority(std::uint8_t priority)
{
    if (m_address.protocol == OutputProtocol::Sacn)
        m_priority = priority;
}

void Universe::setChannelPriority(std::size_t index, std::uint8_t priority)
{
    if (m_address.protocol == OutputProtocol::Sacn && index < ChannelPriorityCount)
        m_channelPriorities[index] = priority;
}

void Universe::setChannelPriorities(const std::array<std::uint8_t, ChannelPriorityCount>& priorities)
{
    if (m_address.protocol == OutputProtocol::Sacn)
        m_channelPriorities = priorities;
}

// Packs the looked-up numbers, not the ids, so the key changes when a device is renumbered. KiNET
// user number 3 with port 2 gives 0x00030002; a JDZ device of type 109, number 2, port 3 gives
// 0x6D020003. JdzDmx and JdzSdi on the same port share a key, because the protocol is not part of
// it.
std::uint32_t Universe::getOutputKey() const
{
    switch (m_address.protocol) {
    case OutputProtocol::Kinet: {
        const Archive::ConstObjectPtr<KinetPowerSupply> supply = Tarnel::lookUpCurrent<KinetPowerSupply>(m_address.number);
        const std::uint32_t userNumber = supply ? supply->getUserNumber() : 0;
        return (userNumber << 16) | m_address.port;
    }
    case OutputProtocol::QvnDmx: {
        const auto [type, device] = remoteDeviceKey(m_address.number);
        return (std::uint32_t(type) << 8) | device;
    }
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi: {
        const auto [type, device] = remoteDeviceKey(m_address.number);
        return (std::uint32_t(type) << 24) | (std::uint32_t(device) << 16) | m_address.port;
    }
    case OutputProtocol::Dali:
        return daliInterfaceNumber(m_address.number);
    default:
        return low16(m_address.number);
    }
}

// Marks channels in one table shared by both record sets, so an Hmz record cannot reuse a channel
// that a kept patch record holds.
std::size_t Universe::removeInvalidPatchRecords()
{
    const std::uint32_t capacity = getChannelCapacity();
    std::vector<bool> taken(capacity, false);
    // Takes the record's channels when they fit and are free.
    auto claim = [&](std::uint32_t start, std::uint32_t count) {
        // Start channels count from 0: with 512 channels, start 509 and count 3 fits, while start
        // 510 and count 3 reaches 513 and is refused.
        if (start + count > capacity)
            return false;
        // Checks the whole range before marking any of it, so a refused record leaves no channels
        // taken and cannot push out later ones.
        for (std::uint32_t channel = start; channel < start + count; ++channel) {
            if (taken[channel])
                return false;
        }
        for (std::uint32_t channel = start; channel < start + count; ++channel)
            taken[channel] = true;
        return true;
    };
    std::size_t removed = 0;
    for (auto it = m_patchRecords.begin(); it != m_patchRecords.end();) {
        if (claim(it->startChannel, it->channelCount)) {
            ++it;
        } else {
            // erase returns the record after the removed one, which keeps the walk valid.
            it = m_patchRecords.erase(it);
            ++removed;
        }
    }
    for (auto it = m_hmzPatchRecords.begin(); it != m_hmzPatchRecords.end();) {
        if (claim(it->startChannel, it->channelCount)) {
            ++it;
        } else {
            it = m_hmzPatchRecords.erase(it);
            ++removed;
        }
    }
    return removed;
}
