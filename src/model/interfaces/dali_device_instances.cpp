/*
 * Keeps the instance settings of one control device in a map ordered by instance number. Callers
 * pass an address word whose high byte picks the entry, so the low byte has no effect on which
 * record is read or changed. Lookups never create an entry and fall back to a shared default
 * record, while the field setters create the entry they need. Loading replaces the whole state and
 * has to read the values in the order in which save writes them.
 */
#include "model/interfaces/dali_device_instances.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/legacy_interfaces_data.h"

namespace {

constexpr quint16 LastWithoutCapabilities = 688;

// The 12 bytes are the six fields of a record: 1 + 1 + 1 + 4 + 1 + 4.
constexpr quint64 MinInstanceEntry = 1 + 2 + 12;         // number, tag, record

const DaliDeviceInstances::Instance& defaultInstance()
{
    static const DaliDeviceInstances::Instance record;
    return record;
}

} // namespace

// ---- DaliDeviceInstances ----

void DaliDeviceInstances::Instance::load(Archive::InStream& in)
{
    in >> instanceType >> instanceEnabled >> primaryGroup >> eventScheme >> eventPriority >> eventFilter;
}

void DaliDeviceInstances::Instance::save(Archive::OutStream& out) const
{
    // The casts fix the stored width of each value; changing one shifts everything that load reads
    // after it.
    out << quint8(instanceType) << instanceEnabled << quint8(primaryGroup) << qint32(eventScheme)
        << quint8(eventPriority) << quint32(eventFilter);
}

void DaliDeviceInstances::setInstanceCount(std::uint8_t count)
{
    m_instanceCount = count;
    // Records go even when the count stays the same, so set the count before the instance fields.
    m_instances.clear();
}

const DaliDeviceInstances::Instance& DaliDeviceInstances::instance(std::uint16_t instanceAddress) const
{
    // Address 0x0380 looks up instance 3, as does 0x0300.
    const auto found = m_instances.find(instanceNumber(instanceAddress));
    return found == m_instances.end() ? defaultInstance() : found->second;
}

void DaliDeviceInstances::setInstanceType(std::uint16_t instanceAddress, std::uint8_t type)
{
    m_instances[instanceNumber(instanceAddress)].instanceType = type;
}

void DaliDeviceInstances::setInstanceEnabled(std::uint16_t instanceAddress, bool enabled)
{
    m_instances[instanceNumber(instanceAddress)].instanceEnabled = enabled;
}

void DaliDeviceInstances::setInstancePrimaryGroup(std::uint16_t instanceAddress, std::uint16_t groupAddress)
{
    m_instances[instanceNumber(instanceAddress)].setPrimaryGroupAddress(groupAddress);
}

void DaliDeviceInstances::setInstanceEventScheme(std::uint16_t instanceAddress, std::int32_t scheme)
{
    m_instances[instanceNumber(instanceAddress)].eventScheme = scheme;
}

void DaliDeviceInstances::setInstanceEventPriority(std::uint16_t instanceAddress, std::uint8_t priority)
{
    m_instances[instanceNumber(instanceAddress)].eventPriority = priority;
}

void DaliDeviceInstances::setInstanceEventFilter(std::uint16_t instanceAddress,
                                                 const std::pair<std::uint8_t, std::uint32_t>& filter)
{
    // Only the filter half of the pair is stored; the type in it leaves instanceType as it was.
    m_instances[instanceNumber(instanceAddress)].setEventFilter(filter);
}

void DaliDeviceInstances::load(Archive::InStream& in)
{
    in >> m_instanceCount;
    m_instances.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinInstanceEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint8 number = 0;
        in >> number;
        Instance record;
        Archive::readRecord(in, record);
        m_instances[number] = record;
    }
    in.endTag(Archive::TagMap);
    // Reset first: a version 688 stream brings no value, and one from earlier use of the object
    // would survive. Version 689 is the first to read it.
    m_capabilities = 0;
    if (in.version > LastWithoutCapabilities)
        in >> m_capabilities;
}

void DaliDeviceInstances::save(Archive::OutStream& out) const
{
    out << quint8(m_instanceCount);
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_instances.size());
    for (const auto& [number, record] : m_instances) {
        out << quint8(number);
        Archive::writeRecord(out, record);
    }
    out.endTag(Archive::TagMap);
    out << quint8(m_capabilities);
}
