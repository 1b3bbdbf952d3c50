#pragma once

// The instance configuration of one DALI control device. Instances are
// addressed by an instance address word with the instance number in bits 8..15.

#include "archive/directory.h"
#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "model/interfaces/dali_test_schedule.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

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
