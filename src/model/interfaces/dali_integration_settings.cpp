/*
 * Maps the 16 groups of each DALI interface to an intensity master space and a scene recall
 * target, and stores these mappings with an enabled flag. An interface gets a full array of 16
 * mappings on its first write, with -1 marking what is unset, so lookups need only check the group
 * number and the interface entry. The two clear methods walk through the mappings to drop
 * references to an object that goes away, and leave the interface entries themselves in place.
 */
#include "model/interfaces/dali_integration_settings.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <stdexcept>

namespace {

// Smallest stored sizes, to check counts against the stream.
constexpr quint64 MinInterfaceEntry = 4 + 2 + 4; // id, array tag, count
constexpr quint64 MinMappingEntry = 2 + 12;      // tag, three values

} // namespace

void DaliIntegrationSettings::GroupMapping::load(Archive::InStream& in)
{
    // The stream holds unsigned values while the members are signed. The casts bring the unset
    // mark back: -1 is saved as 4294967295 and becomes -1 again here.
    quint32 space = 0;
    quint32 array = 0;
    quint32 id = 0;
    in >> space >> array >> id;
    intensityMasterSpace = static_cast<std::int32_t>(space);
    sceneRecallArray = static_cast<std::int32_t>(array);
    sceneRecallId = static_cast<std::int32_t>(id);
}

void DaliIntegrationSettings::GroupMapping::save(Archive::OutStream& out) const
{
    out << quint32(intensityMasterSpace) << quint32(sceneRecallArray) << quint32(sceneRecallId);
}

std::unique_ptr<Archive::ObjectBase> DaliIntegrationSettings::clone() const
{
    // The map holds its mappings by value, so later changes to the copy's mappings do not reach
    // this object.
    return std::make_unique<DaliIntegrationSettings>(*this);
}

void DaliIntegrationSettings::load(Archive::InStream& in)
{
    in >> m_enabled;
    m_groupMappings.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinInterfaceEntry);
    for (quint32 i = 0; i < count; ++i) {
        quint32 interfaceId = 0;
        in >> interfaceId;
        // Starts with -1 in each field. If the stream holds only 3 mappings, groups 3 to 15
        // therefore stay unmapped. Declaring it inside the loop keeps values of the previous
        // interface out.
        Mappings mappings{};
        in.beginTag(Archive::TagArray);
        const quint32 elements = in.readCount(MinMappingEntry);
        // A DALI interface has 16 groups: more stored mappings have no place.
        if (elements > GroupCount)
            throw std::runtime_error("Error reading from file");
        for (quint32 group = 0; group < elements; ++group)
            Archive::readRecord(in, mappings[group]);
        in.endTag(Archive::TagArray);
        // Should an interface id occur twice in the stream, the later array replaces the earlier
        // one.
        m_groupMappings[interfaceId] = mappings;
    }
    in.endTag(Archive::TagMap);
}

void DaliIntegrationSettings::save(Archive::OutStream& out) const
{
    out << m_enabled;
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_groupMappings.size());
    for (const auto& [interfaceId, mappings] : m_groupMappings) {
        out << quint32(interfaceId);
        out.beginTag(Archive::TagArray, true);
        // Always 16, since the array has a fixed size; unmapped groups are written too, as three
        // -1 values.
        out << quint32(mappings.size());
        for (const GroupMapping& mapping : mappings)
            Archive::writeRecord(out, mapping);
        out.endTag(Archive::TagArray);
    }
    out.endTag(Archive::TagMap);
}

std::int32_t DaliIntegrationSettings::intensityMaster(std::uint32_t interfaceId, std::uint8_t group) const
{
    const auto found = m_groupMappings.find(interfaceId);
    // Both checks must come before the access below: the array does not check its index, and the
    // end iterator must not be dereferenced.
    if (group >= GroupCount || found == m_groupMappings.end())
        return -1;
    return found->second[group].intensityMasterSpace;
}

void DaliIntegrationSettings::setIntensityMaster(std::uint32_t interfaceId, std::uint8_t group, std::int32_t spaceId)
{
    if (group >= GroupCount)
        return;
    // A new interface entry starts with -1 throughout, so setting group 2 leaves the other 15
    // groups unmapped. Passing -1 as the space unmaps the group but keeps the entry.
    m_groupMappings[interfaceId][group].intensityMasterSpace = spaceId;
}

std::pair<std::int32_t, std::int32_t> DaliIntegrationSettings::sceneRecallTarget(std::uint32_t interfaceId,
                                                                                  std::uint8_t group) const
{
    const auto found = m_groupMappings.find(interfaceId);
    if (group >= GroupCount || found == m_groupMappings.end())
        return {-1, -1};
    const GroupMapping& mapping = found->second[group];
    return {mapping.sceneRecallArray, mapping.sceneRecallId};
}

void DaliIntegrationSettings::setSceneRecallTarget(std::uint32_t interfaceId, std::uint8_t group, std::int32_t arrayId,
                                                   std::int32_t id)
{
    if (group >= GroupCount)
        return;
    // The reference spares a second lookup and keeps both halves of the target in the same
    // mapping. Array and id are stored as given, without a check that the array is 45 or 46.
    GroupMapping& mapping = m_groupMappings[interfaceId][group];
    mapping.sceneRecallArray = arrayId;
    mapping.sceneRecallId = id;
}

void DaliIntegrationSettings::removeInterface(std::uint32_t interfaceId)
{
    m_groupMappings.erase(interfaceId);
}

void DaliIntegrationSettings::clearSpaceReferences(std::int32_t spaceId)
{
    for (auto& [interfaceId, mappings] : m_groupMappings) {
        for (GroupMapping& mapping : mappings) {
            // Tested apart from the recall target, because one mapping can name the same space in
            // both roles and then has to lose both.
            if (mapping.intensityMasterSpace == spaceId)
                mapping.intensityMasterSpace = -1;
            // The array must match as well: id 7 in array 46 is a tag set and has to survive the
            // removal of space 7.
            if (mapping.sceneRecallArray == SpaceArray && mapping.sceneRecallId == spaceId)
                mapping.sceneRecallArray = mapping.sceneRecallId = -1;
        }
    }
}

void DaliIntegrationSettings::clearTagSetReferences(std::int32_t tagSetId)
{
    for (auto& [interfaceId, mappings] : m_groupMappings) {
        for (GroupMapping& mapping : mappings) {
            if (mapping.sceneRecallArray == TagSetArray && mapping.sceneRecallId == tagSetId)
                mapping.sceneRecallArray = mapping.sceneRecallId = -1;
        }
    }
}

std::uint32_t DaliIntegrationSettings::mappingCount() const
{
    std::uint32_t count = 0;
    for (const auto& [interfaceId, mappings] : m_groupMappings) {
        for (const GroupMapping& mapping : mappings) {
            if (mapping.intensityMasterSpace != -1)
                ++count;
            // Half a target does not count. A group with master 5 and target (45, 7) adds 2, while
            // one with master 5 and target (45, -1) adds 1.
            if (mapping.sceneRecallArray != -1 && mapping.sceneRecallId != -1)
                ++count;
        }
    }
    return count;
}
