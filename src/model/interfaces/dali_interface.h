#pragma once

// What the project knows about its DALI installation: each DALI bus (an
// interface) with the groups defined on it and the instance configuration of
// its control devices, and the DALI scenes of the project. Plain data: the
// DALI controller reads them when it configures a bus.

#include "archive/directory.h"
#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/dali_test_schedule.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

namespace Dali {

// The forward-frame size in bits, which also tells the kind of addressed device.
enum class FrameType : std::uint8_t {
    Frame16 = 16, // control gear, up to 16 groups
    Frame20 = 20,
    Frame24 = 24, // control devices, always the 32 groups 0..31
    Frame25 = 25, // up to 16 groups
};

} // namespace Dali

// A DALI group: a name and the short addresses (0..63) of its members.
class DaliGroup
{
public:
    ARCHIVE_RECORD_CODE(DaliGroup, 132)

    DaliGroup() = default;
    DaliGroup(const QString& name, std::uint64_t members) : name(name), members(members) {}

    void setName(const QString& text) { name = text; }
    bool hasMember(std::uint8_t shortAddress) const { return shortAddress < 64 && (members >> shortAddress) & 1; }

    // The name, then the members as a bit set of eight bytes, short address 0
    // in the lowest bit of the first byte.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DaliGroup&) const = default;

    QString name;
    std::uint64_t members = 0;
};

// The instance configuration of one DALI control device. Instances are
// addressed by an instance address word with the instance number in bits 8..15.
class DaliDeviceInstances
{
public:
    ARCHIVE_RECORD_CODE(DaliDeviceInstances, 671)

    // One configured instance of a control device.
    class Instance
    {
    public:
        ARCHIVE_RECORD_CODE(Instance, 672)

        // The primary group as a group address word: group * 256 + 128.
        std::uint16_t getPrimaryGroupAddress() const { return static_cast<std::uint16_t>(primaryGroup * 256 + 128); }
        // Keeps bits 8..15 of the group address word.
        void setPrimaryGroupAddress(std::uint16_t address) { primaryGroup = static_cast<std::uint8_t>(address >> 8); }
        // (instance type, 24-bit event filter).
        std::pair<std::uint8_t, std::uint32_t> getEventFilter() const { return {instanceType, eventFilter & 0xFFFFFF}; }
        // Stores the filter of an (instance type, filter) pair.
        void setEventFilter(const std::pair<std::uint8_t, std::uint32_t>& filter) { eventFilter = filter.second; }

        void load(Archive::InStream& in);
        void save(Archive::OutStream& out) const;

        bool operator==(const Instance&) const = default;

        std::uint8_t instanceType = 255; // no type known
        bool instanceEnabled = true;
        std::uint8_t primaryGroup = 255; // no group
        std::int32_t eventScheme = 0;
        std::uint8_t eventPriority = 4;
        std::uint32_t eventFilter = 0;
    };

    // The instance number of an instance address word.
    static std::uint8_t instanceNumber(std::uint16_t instanceAddress) { return instanceAddress >> 8; }

    std::uint8_t getCapabilities() const { return m_capabilities; }
    void setCapabilities(std::uint8_t capabilities) { m_capabilities = capabilities; }
    // Bit 0 of the capabilities.
    bool isApplicationController() const { return m_capabilities & 1; }

    std::uint8_t getInstanceCount() const { return m_instanceCount; }
    // Drops every instance record.
    void setInstanceCount(std::uint8_t count);
    const std::map<std::uint8_t, Instance>& getInstances() const { return m_instances; }

    // The instance's record, or the default record.
    const Instance& instance(std::uint16_t instanceAddress) const;
    // Each sets one field, creating the instance record with the defaults when missing.
    void setInstanceType(std::uint16_t instanceAddress, std::uint8_t type);
    void setInstanceEnabled(std::uint16_t instanceAddress, bool enabled);
    void setInstancePrimaryGroup(std::uint16_t instanceAddress, std::uint16_t groupAddress);
    void setInstanceEventScheme(std::uint16_t instanceAddress, std::int32_t scheme);
    void setInstanceEventPriority(std::uint16_t instanceAddress, std::uint8_t priority);
    void setInstanceEventFilter(std::uint16_t instanceAddress, const std::pair<std::uint8_t, std::uint32_t>& filter);

    // uint8 instance count, the instance map (tag 8; per entry the uint8
    // instance number and the record between tags 672), uint8 capabilities.
    // Archives up to 688 do not store the capabilities.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const DaliDeviceInstances&) const = default;

private:
    std::uint8_t m_capabilities = 0;
    std::uint8_t m_instanceCount = 0;
    std::map<std::uint8_t, Instance> m_instances;
};

// A DALI bus of a controller or remote device, object array 12.
class DaliInterface : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(134)
    static constexpr Archive::ArrayId _getArrayId() { return 12; }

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

// A DALI scene, object array 13: the arc level of each fixture in it. Its
// scene number (0..15) is its number in the DALI-scene directory.
class DaliScene : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(133)
    static constexpr Archive::ArrayId _getArrayId() { return 13; }

    // A fixture that is not part of the scene.
    static constexpr std::uint8_t NotInScene = 255;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // 255 when the fixture is not in the scene.
    std::uint8_t level(std::uint32_t fixtureId) const;
    void setLevel(std::uint32_t fixtureId, std::uint8_t level) { m_levels[fixtureId] = level; }
    const std::map<std::uint32_t, std::uint8_t>& getLevels() const { return m_levels; }
    void setLevels(std::map<std::uint32_t, std::uint8_t> levels) { m_levels = std::move(levels); }

private:
    QString m_name;
    std::map<std::uint32_t, std::uint8_t> m_levels;
};

// Numbers the DALI scenes of object array 13 (scene numbers 0..15).
using DaliSceneDirectory = ArchiveDirectory<DaliScene, 13u, 201>;
