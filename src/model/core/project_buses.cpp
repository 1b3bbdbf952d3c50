/*
 * Reads, writes and edits three project singletons. The audio slots and Ethernet entries are fixed
 * tables: their streams begin with a count that load reads only to get past it, and their indexed
 * accessors check the range before touching the array. The direct-connect addresses are a set of
 * texts whose stream form depends on the archive version, though save writes just the text form.
 */
#include "model/core/audio_buses.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/ethernet_sources.h"

#include "archive/collection_io.h"
#include "archive/stream.h"
#include "pellin_core/diagnostics.h"

namespace {

// Reports name this source and the lines of its checks as the program always has.
constexpr const char* AudioBusesSource = "audio_buses";
// Fixed numbers rather than the compiler's line macro, so moving code here leaves the reports
// unchanged.
constexpr int MarkUsedLine = 42;
constexpr int ReleaseLine = 53;

// The smallest stored address text: its length word.
constexpr quint64 MinStoredStringSize = 4;

} // namespace

void AudioBuses::load(Archive::InStream& in)
{
    quint8 count = 0;
    in >> count; // always four slots follow, whatever the count says
    for (Slot& slot : m_slots)
        in >> slot.isUsed >> slot.bandCount;
}

void AudioBuses::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(SlotCount);
    for (const Slot& slot : m_slots)
        out << slot.isUsed << static_cast<quint8>(slot.bandCount);
}

std::unique_ptr<Archive::ObjectBase> AudioBuses::clone() const
{
    return std::make_unique<AudioBuses>(*this);
}

void AudioBuses::markUsed(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    // The report does not stop the claim, and the slot keeps its band count either way.
    if (m_slots[slot].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is TRUE", MarkUsedLine, AudioBusesSource);
    m_slots[slot].isUsed = true;
}

void AudioBuses::release(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    if (!m_slots[slot].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is FALSE", ReleaseLine, AudioBusesSource);
    // Replaces the whole slot, so the band count falls back to 0 together with the flag.
    m_slots[slot] = Slot();
}

bool AudioBuses::isUsed(int slot) const
{
    return slot >= 0 && slot < SlotCount && m_slots[slot].isUsed;
}

std::uint8_t AudioBuses::getBandCount(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_slots[slot].bandCount : 0;
}

void AudioBuses::setBandCount(int slot, std::uint8_t bandCount)
{
    if (slot >= 0 && slot < SlotCount)
        m_slots[slot].bandCount = bandCount;
}

void AudioBuses::clearAll()
{
    m_slots.fill(Slot());
}

void EthernetSources::load(Archive::InStream& in)
{
    quint8 count = 0;
    in >> count; // always five entries follow
    for (Entry& entry : m_entries) {
        // The stream holds the type in one byte while the entry keeps 32 bits, hence the
        // byte-sized temporary.
        quint8 type = 0;
        in >> type >> entry.address >> entry.port;
        entry.type = type;
    }
}

void EthernetSources::save(Archive::OutStream& out) const
{
    // Only the low byte of a type is written, so a type must lie in 0 to 255 to survive saving:
    // 300 would come back as 44.
    out << static_cast<quint8>(EntryCount);
    for (const Entry& entry : m_entries)
        out << static_cast<quint8>(entry.type & 0xFF) << static_cast<quint32>(entry.address)
            << static_cast<quint16>(entry.port);
}

std::unique_ptr<Archive::ObjectBase> EthernetSources::clone() const
{
    return std::make_unique<EthernetSources>(*this);
}

std::int32_t EthernetSources::getType(int index) const
{
    // 0 is also the type of a fresh entry, so the result alone does not reveal a bad index.
    return index >= 0 && index < EntryCount ? m_entries[index].type : 0;
}

void EthernetSources::setType(int index, std::int32_t type)
{
    if (index >= 0 && index < EntryCount)
        m_entries[index].type = type;
}

std::uint32_t EthernetSources::getAddress(int index) const
{
    // A bad index gives 0, which differs from the default address of a fresh entry.
    return index >= 0 && index < EntryCount ? m_entries[index].address : 0;
}

void EthernetSources::setAddress(int index, std::uint32_t address)
{
    if (index >= 0 && index < EntryCount)
        m_entries[index].address = address;
}

std::uint16_t EthernetSources::getPort(int index) const
{
    return index >= 0 && index < EntryCount ? m_entries[index].port : 0;
}

void EthernetSources::setPort(int index, std::uint16_t port)
{
    if (index >= 0 && index < EntryCount)
        m_entries[index].port = port;
}

void EthernetSources::resetAll()
{
    m_entries.fill(Entry());
}

void DirectConnectAddresses::load(Archive::InStream& in)
{
    // Cleared ahead of the version test, so both forms replace the old addresses instead of adding
    // to them.
    m_addresses.clear();
    if (in.version <= 30) {
        std::set<std::uint32_t> numbers;
        Archive::readSet(in, numbers);
        for (std::uint32_t n : numbers) {
            m_addresses.insert(QStringLiteral("%1.%2.%3.%4")
                                   .arg((n >> 24) & 0xFF)
                                   .arg((n >> 16) & 0xFF)
                                   .arg((n >> 8) & 0xFF)
                                   .arg(n & 0xFF));
        }
        return;
    }
    in.beginTag(Archive::TagSet);
    const quint32 count = in.readCount(MinStoredStringSize);
    for (quint32 i = 0; i < count; ++i) {
        QString address;
        in >> address;
        // Repeated texts collapse here, so the set can end up smaller than count.
        m_addresses.insert(address);
    }
    in.endTag(Archive::TagSet);
}

void DirectConnectAddresses::save(Archive::OutStream& out) const
{
    // Tag, count, texts, end tag: load's newer branch expects exactly this sequence.
    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(m_addresses.size());
    for (const QString& address : m_addresses)
        out << address;
    out.endTag(Archive::TagSet);
}

std::unique_ptr<Archive::ObjectBase> DirectConnectAddresses::clone() const
{
    return std::make_unique<DirectConnectAddresses>(*this);
}
