#pragma once

// The DALI integration settings, the single object 23 of project array 0.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/dali_test_schedule.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>

class DaliIntegrationSettings : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(750)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingleObjectId = 23;

    // The object arrays of scene-recall targets.
    static constexpr std::int32_t SpaceArray = 45;
    static constexpr std::int32_t TagSetArray = 46;
    // DALI groups 0..15 per interface.
    static constexpr std::size_t GroupCount = 16;

    // What one DALI group is mapped to; -1 everywhere when nothing.
    class GroupMapping
    {
    public:
        ARCHIVE_RECORD_CODE(GroupMapping, 751)

        // Three uint32 values: space, recall array, recall id.
        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const GroupMapping&) const = default;

        std::int32_t intensityMasterSpace = -1;
        std::int32_t sceneRecallArray = -1;
        std::int32_t sceneRecallId = -1;
    };

    using Mappings = std::array<GroupMapping, GroupCount>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const std::map<std::uint32_t, Mappings>& getGroupMappings() const { return m_groupMappings; }

    // -1 when the group is above 15 or the interface has no entry.
    std::int32_t intensityMaster(std::uint32_t interfaceId, std::uint8_t group) const;
    // Nothing for a group above 15; otherwise creates the interface's entry when missing.
    void setIntensityMaster(std::uint32_t interfaceId, std::uint8_t group, std::int32_t spaceId);
    // (array, id); (-1, -1) when the group is above 15 or the interface has no entry.
    std::pair<std::int32_t, std::int32_t> sceneRecallTarget(std::uint32_t interfaceId, std::uint8_t group) const;
    void setSceneRecallTarget(std::uint32_t interfaceId, std::uint8_t group, std::int32_t arrayId, std::int32_t id);
    void removeInterface(std::uint32_t interfaceId);

    // A deleted space leaves no intensity master and no recall target (45, id).
    void clearSpaceReferences(std::int32_t spaceId);
    // A deleted tag set leaves no recall target (46, id).
    void clearTagSetReferences(std::int32_t tagSetId);
    // The set intensity masters plus the recall targets with both array and id set.
    std::uint32_t mappingCount() const;

private:
    bool m_enabled = false;
    std::map<std::uint32_t, Mappings> m_groupMappings;
};
