/*
 * Loads, saves and edits a DALI bus object: its groups, held per frame type, and the instance
 * records of its control devices, held by short address. Loading branches on the archive version,
 * turns older layouts into the current maps and hands old per-interface pairs to a shared legacy
 * store; saving writes just the current layout. Queries answer shared defaults or an empty map for
 * unknown keys and change nothing, whereas the setters create missing entries. Instance calls are
 * passed on to the record of the addressed device.
 */
#include "model/interfaces/dali_interface.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/dali_device_instances.h"
#include "model/interfaces/dali_group.h"
#include "model/interfaces/legacy_interfaces_data.h"

#include <stdexcept>

namespace {

// Archive versions of the older stored forms.
constexpr quint16 DaliFirstTaggedUserId = 300;
// Versions up to and including 363 carry the legacy block; the other two limits below are
// inclusive in the same way.
constexpr quint16 LastLegacyBlock = 363;
constexpr quint16 LastPlainLegacyVector = 165;
constexpr quint16 LastSingleGroupMap = 610;

// Smallest stored sizes of the entries, to check counts against the stream.
constexpr quint64 MinGroupEntry = 4 + 2 + 4 + 2 + 8;     // number, tag, name, bit set

// The capabilities byte is left out of the sum, because device records of versions 611 to 688 do
// not have it.
constexpr quint64 MinDeviceEntry = 1 + 2 + 1 + 2 + 4;    // address, tag, count, empty map
constexpr quint64 MinLegacyPair = 2 + 8;                 // tag, two values

// Handed out by reference for devices without a record, so it has to outlive the call; the static
// object does.
const DaliDeviceInstances& defaultDeviceInstances()
{
    static const DaliDeviceInstances record;
    return record;
}

// Replaces the map instead of merging into it. A stream that lists frame type 24 with 5 groups
// leaves 5, not the 32 that were there before the call.
void readGroupMap(Archive::InStream& in, DaliInterface::GroupMap& groups)
{
    groups.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinGroupEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint32 number = 0;
        in >> number;
        DaliGroup group;
        Archive::readRecord(in, group);
        // A number that occurs twice keeps the later group.
        groups[number] = group;
    }
    in.endTag(Archive::TagMap);
}

void writeGroupMap(Archive::OutStream& out, const DaliInterface::GroupMap& groups)
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(groups.size());
    for (const auto& [number, group] : groups) {
        out << quint32(number);
        Archive::writeRecord(out, group);
    }
    out.endTag(Archive::TagMap);
}

// The old per-interface pairs are kept for the project upgrade, under the id
// of the interface being loaded; without a load record they are dropped.
void fileLegacyPair(const Archive::InStream& in, std::uint32_t first, std::uint64_t second)
{
    const std::shared_ptr<LegacyInterfacesData> legacy = LegacyInterfacesData::fromStream(in);
    bool ok = false;
    // The id of the interface comes from data attached to the stream, not from the stored bytes.
    // The conversion clears ok when that data is no number, so such pairs are not filed under id
    // 0.
    const uint objectId = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
    if (!legacy || !ok)
        return;
    LegacyInterfacesData::DaliPatchRecord record;
    record.a = static_cast<std::int32_t>(first);
    record.b = second;
    legacy->addDaliPatchRecord(objectId, record);
}

void readLegacyBlock(Archive::InStream& in)
{
    in.beginTag(Archive::TagVector);
    // Two layouts share the vector tag: versions 166 to 363 store tagged pairs, versions up to 165
    // bare 32-bit values.
    if (in.version > LastPlainLegacyVector) {
        const quint32 count = in.readCount(MinLegacyPair);
        for (quint32 i = 0; i < count; ++i) {
            LegacyInterfacesData::DaliPatchRecord record;
            Archive::readRecord(in, record);
            fileLegacyPair(in, static_cast<std::uint32_t>(record.a), record.b);
        }
    } else {
        const quint32 count = in.readCount(4);
        for (quint32 i = 0; i < count; ++i) {
            quint32 value = 0;
            in >> value;
            // A bare value has no second part, so 1 is filed in its place: the value 9 becomes the
            // pair (9, 1).
            fileLegacyPair(in, value, 1);
        }
    }
    in.endTag(Archive::TagVector);
}

} // namespace

// ---- DaliGroup ----

void DaliGroup::load(Archive::InStream& in)
{
    in >> name;
    // Must stay the counterpart of writeBitset64 in save, which fixes the byte order of the
    // members.
    members = Archive::readBitset64(in);
}

void DaliGroup::save(Archive::OutStream& out) const
{
    out << name;
    Archive::writeBitset64(out, members);
}

// ---- DaliInterface ----

DaliInterface::DaliInterface()
{
    resetGroups();
}

void DaliInterface::resetGroups()
{
    m_groups.clear();
    // Only frame type 24 gets an entry here; the others appear when a group is added or set, or
    // when loading reads their map.
    GroupMap& deviceGroups = m_groups[Dali::FrameType::Frame24];
    for (std::uint32_t number = 0; number < 32; ++number)
        deviceGroups[number] = DaliGroup();
}

std::unique_ptr<Archive::ObjectBase> DaliInterface::clone() const
{
    return std::make_unique<DaliInterface>(*this);
}

void DaliInterface::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // Before version 300 number and name were stored bare; later versions wrap them in a record
    // that reads itself.
    if (v < DaliFirstTaggedUserId) {
        quint32 number = 0;
        QString name;
        in >> number >> name;
        userId = UserObjectId(number, name);
    } else {
        Archive::readRecord(in, userId);
    }

    // The block lies between the user id and the groups. It has to be consumed even when its pairs
    // are dropped, or the reads that follow would start in the wrong place.
    if (v <= LastLegacyBlock)
        readLegacyBlock(in);

    // Frame types the stream does not mention keep what a new interface has.
    resetGroups();
    // Needed for versions up to 610 above all: they store no device records, so those from an
    // earlier load would remain.
    m_deviceInstances.clear();
    if (v > LastSingleGroupMap) {
        quint8 frameTypeCount = 0;
        in >> frameTypeCount;
        for (int i = 0; i < frameTypeCount; ++i) {
            quint8 frameType = 0;
            in >> frameType;
            // The type byte is taken as it is, so a value without an enumerator still gets its own
            // entry and is written back by save.
            readGroupMap(in, m_groups[static_cast<Dali::FrameType>(frameType)]);
        }
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinDeviceEntry);
        for (quint32 i = 0; i < count; ++i) {
            quint8 shortAddress = 0;
            in >> shortAddress;
            DaliDeviceInstances record;
            Archive::readRecord(in, record);
            m_deviceInstances[shortAddress] = record;
        }
        in.endTag(Archive::TagMap);
    } else {
        // Up to version 610 there was one group map without a frame type. It goes to frame type
        // 16, while frame type 24 keeps its 32 empty groups.
        readGroupMap(in, m_groups[Dali::FrameType::Frame16]);
    }

    in >> m_interfaceFlag;
    Archive::readRecord(in, m_testSettings);
}

void DaliInterface::save(Archive::OutStream& out) const
{
    // The count is one byte: 256 frame types (only reachable through setGroup
    // with every possible value) cannot be stored without corrupting the file.
    if (m_groups.size() > 255)
        throw std::runtime_error("Too many DALI frame types to save");
    Archive::writeRecord(out, userId);
    // The count and the loop must cover the same entries, empty maps included, since load reads
    // exactly this many maps.
    out << quint8(m_groups.size());
    for (const auto& [frameType, groups] : m_groups) {
        out << static_cast<quint8>(frameType);
        writeGroupMap(out, groups);
    }
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_deviceInstances.size());
    for (const auto& [shortAddress, record] : m_deviceInstances) {
        out << quint8(shortAddress);
        Archive::writeRecord(out, record);
    }
    out.endTag(Archive::TagMap);
    out << m_interfaceFlag;
    Archive::writeRecord(out, m_testSettings);
}

std::uint32_t DaliInterface::groupCapacity(Dali::FrameType frameType)
{
    // 0 means that addGroup may add nothing, not that no groups exist: frame type 24 yields 0 but
    // starts with 32.
    return frameType == Dali::FrameType::Frame16 || frameType == Dali::FrameType::Frame25 ? 16 : 0;
}

bool DaliInterface::canAddGroup(Dali::FrameType frameType, int number) const
{
    const std::uint32_t capacity = groupCapacity(frameType);
    if (frameType == Dali::FrameType::Frame24 || capacity == 0)
        return false;
    const GroupMap& groups = groupsOf(frameType);
    // Counts entries whatever their number. A group stored through setGroup as number 40 takes up
    // one of the 16 places too.
    if (groups.size() >= capacity)
        return false;
    if (number == -1)
        return true;
    // The sign is tested before the cast, which would turn -2 into a large unsigned number.
    if (number < 0 || static_cast<std::uint32_t>(number) >= capacity)
        return false;
    // Refusing a number in use keeps addGroup from overwriting an existing group with an empty
    // one.
    return groups.count(static_cast<std::uint32_t>(number)) == 0;
}

int DaliInterface::addGroup(Dali::FrameType frameType, int number)
{
    if (!canAddGroup(frameType, number))
        return -1;
    GroupMap& groups = m_groups[frameType];
    std::uint32_t chosen = 0;
    // Finds the lowest gap, relying on the map's ascending order: with groups 0, 1 and 3, chosen
    // reaches 2, meets 3 and stops. Without a gap it ends one past the last number. As canAddGroup
    // has ensured fewer than 16 entries, the result is at most 15.
    if (number == -1) {
        for (const auto& entry : groups) {
            if (entry.first != chosen)
                break;
            ++chosen;
        }
    } else {
        chosen = static_cast<std::uint32_t>(number);
    }
    groups[chosen] = DaliGroup();
    return static_cast<int>(chosen);
}

std::uint32_t DaliInterface::groupCount(Dali::FrameType frameType) const
{
    return static_cast<std::uint32_t>(groupsOf(frameType).size());
}

bool DaliInterface::hasGroup(Dali::FrameType frameType, std::uint32_t number) const
{
    return groupsOf(frameType).count(number) != 0;
}

void DaliInterface::setGroup(Dali::FrameType frameType, std::uint32_t number, const DaliGroup& group)
{
    m_groups[frameType][number] = group;
}

DaliGroup DaliInterface::takeGroup(Dali::FrameType frameType, std::uint32_t number)
{
    GroupMap& groups = m_groups[frameType];
    const auto found = groups.find(number);
    if (found == groups.end())
        return DaliGroup();
    // Copied before the erase, which destroys the stored group and invalidates the iterator.
    DaliGroup group = found->second;
    groups.erase(found);
    return group;
}

const DaliInterface::GroupMap& DaliInterface::groupsOf(Dali::FrameType frameType) const
{
    // Static, because a reference to it is returned. Unlike an access with operator[], this lookup
    // adds no frame type, so asking does not change what save writes.
    static const GroupMap none;
    const auto found = m_groups.find(frameType);
    return found == m_groups.end() ? none : found->second;
}

bool DaliInterface::isApplicationController(std::uint8_t shortAddress) const
{
    return deviceInstancesOf(shortAddress).isApplicationController();
}

const DaliDeviceInstances& DaliInterface::deviceInstancesOf(std::uint8_t shortAddress) const
{
    // Looks up without inserting, so a query about an unknown short address leaves no record
    // behind to be saved.
    const auto found = m_deviceInstances.find(shortAddress);
    return found == m_deviceInstances.end() ? defaultDeviceInstances() : found->second;
}

void DaliInterface::setDeviceInstances(std::uint8_t shortAddress, const DaliDeviceInstances& record)
{
    m_deviceInstances[shortAddress] = record;
}

bool DaliInterface::moveDeviceInstances(std::uint8_t from, std::uint8_t to)
{
    const auto source = m_deviceInstances.find(from);
    if (source == m_deviceInstances.end())
        return false;
    // Comes after the search, so moving a record onto itself succeeds only if the record exists.
    if (from == to)
        return true;
    const auto target = m_deviceInstances.find(to);
    if (target == m_deviceInstances.end()) {
        // Inserting into a std::map leaves other iterators valid, so source can still be read
        // here. The old entry may go only once its record has been copied.
        m_deviceInstances[to] = source->second;
        m_deviceInstances.erase(from);
    } else {
        // Swaps the records while the keys stay: with records at 3 and 7, moving 3 to 7 leaves the
        // former record of 7 at 3.
        std::swap(source->second, target->second);
    }
    return true;
}

std::uint8_t DaliInterface::instanceCount(std::uint8_t shortAddress) const
{
    // Gives 0 for a device without a record, the same as for a record whose count was never set.
    return deviceInstancesOf(shortAddress).getInstanceCount();
}

void DaliInterface::setInstanceCount(std::uint8_t shortAddress, std::uint8_t count)
{
    m_deviceInstances[shortAddress].setInstanceCount(count);
}

const DaliDeviceInstances::Instance& DaliInterface::instance(std::uint8_t shortAddress,
                                                             std::uint16_t instanceAddress) const
{
    // Falls back twice: an unknown device gives the default device record, whose empty map in turn
    // gives the default instance with type 255, enabled and priority 4. The reference may point
    // into the stored record, so do not keep it across calls that drop or replace that record.
    return deviceInstancesOf(shortAddress).instance(instanceAddress);
}

void DaliInterface::setInstanceType(std::uint8_t shortAddress, std::uint16_t instanceAddress, std::uint8_t type)
{
    // The short address picks the device and the high byte of the instance address the instance:
    // (5, 0x0200) is instance 2 of device 5. A device record created here keeps an instance count
    // of 0 until setInstanceCount, which would drop this instance again.
    m_deviceInstances[shortAddress].setInstanceType(instanceAddress, type);
}

void DaliInterface::setInstanceEnabled(std::uint8_t shortAddress, std::uint16_t instanceAddress, bool enabled)
{
    m_deviceInstances[shortAddress].setInstanceEnabled(instanceAddress, enabled);
}

void DaliInterface::setInstancePrimaryGroup(std::uint8_t shortAddress, std::uint16_t instanceAddress,
                                            std::uint16_t groupAddress)
{
    // Takes a group address word, not a plain group number: group 10 is passed as 10 * 256 + 128 =
    // 2688, and a plain 10 would be stored as group 0.
    m_deviceInstances[shortAddress].setInstancePrimaryGroup(instanceAddress, groupAddress);
}

void DaliInterface::setInstanceEventScheme(std::uint8_t shortAddress, std::uint16_t instanceAddress,
                                           std::int32_t scheme)
{
    m_deviceInstances[shortAddress].setInstanceEventScheme(instanceAddress, scheme);
}

void DaliInterface::setInstanceEventPriority(std::uint8_t shortAddress, std::uint16_t instanceAddress,
                                             std::uint8_t priority)
{
    m_deviceInstances[shortAddress].setInstanceEventPriority(instanceAddress, priority);
}

void DaliInterface::setInstanceEventFilter(std::uint8_t shortAddress, std::uint16_t instanceAddress,
                                           const std::pair<std::uint8_t, std::uint32_t>& filter)
{
    // The type in the pair is not stored; it has to be set through setInstanceType.
    m_deviceInstances[shortAddress].setInstanceEventFilter(instanceAddress, filter);
}
