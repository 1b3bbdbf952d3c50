#pragma once

// What the project knows about its DALI installation: each DALI bus (an
// interface) with the groups defined on it and the instance configuration of
// its control devices, and the DALI scenes of the project. Plain data: the
// DALI controller reads them when it configures a bus.

#include "archive/directory.h"
#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/interfaces/dali_device_instances.h"
#include "model/interfaces/dali_frame_type.h"
#include "model/interfaces/dali_group.h"
#include "model/interfaces/dali_test_schedule.h"
#include "model/interfaces/dali_test_settings.h"

#include <cstdint>
#include <map>
#include <utility>

// A DALI bus of a controller or remote device, object array 12.
class DaliInterface : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(134)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::DaliInterface; }

    using GroupMap = std::map<std::uint32_t, DaliGroup>;

    // With the 32 empty groups of frame type 24.
    DaliInterface();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Groups per frame type. Frame types 16 and 25 take up to 16 groups
    // (numbers 0..15) through addGroup; frame type 24 has its 32 groups from
    // construction and takes none; other frame types take none.
    static std::uint32_t groupCapacity(Dali::FrameType frameType);
    bool canAddGroup(Dali::FrameType frameType, int number = -1) const;
    // The number of the new empty group (the lowest free one for -1), or -1
    // when the group may not be added.
    int addGroup(Dali::FrameType frameType, int number = -1);
    std::uint32_t groupCount(Dali::FrameType frameType) const;
    bool hasGroup(Dali::FrameType frameType, std::uint32_t number) const;
    // Stores the group, creating frame type and group; no capacity check.
    void setGroup(Dali::FrameType frameType, std::uint32_t number, const DaliGroup& group);
    // Removes and returns the group; an empty group when absent (the frame
    // type's entry is created empty then).
    DaliGroup takeGroup(Dali::FrameType frameType, std::uint32_t number);
    // The frame type's groups, or an empty map.
    const GroupMap& groupsOf(Dali::FrameType frameType) const;
    const std::map<Dali::FrameType, GroupMap>& getGroups() const { return m_groups; }

    // The function-test (0) or duration-test (1) schedule; set ignores other values.
    const DaliTestSchedule& testSchedule(int which) const { return m_testSettings.getSchedule(which); }
    void setTestSchedule(int which, const DaliTestSchedule& schedule) { m_testSettings.setSchedule(which, schedule); }
    const DaliTestSettings& getTestSettings() const { return m_testSettings; }
    void setTestSettings(const DaliTestSettings& settings) { m_testSettings = settings; }

    bool getInterfaceFlag() const { return m_interfaceFlag; }
    void setInterfaceFlag(bool flag) { m_interfaceFlag = flag; }

    // Control devices by short address; devices without a record answer the
    // defaults.
    bool isApplicationController(std::uint8_t shortAddress) const;
    const DaliDeviceInstances& deviceInstancesOf(std::uint8_t shortAddress) const;
    void setDeviceInstances(std::uint8_t shortAddress, const DaliDeviceInstances& record);
    // Moves the record of `from` to `to`, or swaps the two when both exist;
    // false when `from` has no record.
    bool moveDeviceInstances(std::uint8_t from, std::uint8_t to);
    const std::map<std::uint8_t, DaliDeviceInstances>& getDeviceInstances() const { return m_deviceInstances; }

    std::uint8_t instanceCount(std::uint8_t shortAddress) const;
    // Creates the device's record; drops its instance records.
    void setInstanceCount(std::uint8_t shortAddress, std::uint8_t count);
    const DaliDeviceInstances::Instance& instance(std::uint8_t shortAddress, std::uint16_t instanceAddress) const;
    // Each creates the device's record and the instance record when missing.
    void setInstanceType(std::uint8_t shortAddress, std::uint16_t instanceAddress, std::uint8_t type);
    void setInstanceEnabled(std::uint8_t shortAddress, std::uint16_t instanceAddress, bool enabled);
    void setInstancePrimaryGroup(std::uint8_t shortAddress, std::uint16_t instanceAddress, std::uint16_t groupAddress);
    void setInstanceEventScheme(std::uint8_t shortAddress, std::uint16_t instanceAddress, std::int32_t scheme);
    void setInstanceEventPriority(std::uint8_t shortAddress, std::uint16_t instanceAddress, std::uint8_t priority);
    void setInstanceEventFilter(std::uint8_t shortAddress, std::uint16_t instanceAddress,
                                const std::pair<std::uint8_t, std::uint32_t>& filter);

private:
    void resetGroups();

    std::map<Dali::FrameType, GroupMap> m_groups;
    std::map<std::uint8_t, DaliDeviceInstances> m_deviceInstances;
    bool m_interfaceFlag = false;
    DaliTestSettings m_testSettings;
};
