#pragma once

// Controllers, KiNET power supplies, pass-through buses, patch records and the
// other project objects of the output side.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/core/user_object_id.h"

#include <cstdint>

// A network lighting controller, object array 19.
class Controller : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(111)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<Controller>(*this);
    }
};

// The unit assigned to a controller.
class ControllerUnit
{
public:
    ARCHIVE_RECORD_CODE(ControllerUnit, 407)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A KiNET power supply, object array 21.
class KinetPowerSupply : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(200)
    static constexpr Archive::ArrayId _getArrayId() { return 21; }

    std::uint32_t getUserNumber() const { return m_id.userNumber; }
    void setUserNumber(std::uint32_t number) { m_id.userNumber = number; }

    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<KinetPowerSupply>(*this);
    }

private:
    UserObjectId m_id;
};

// A replication of the project, object array 42.
class ProjectReplication : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(336)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ProjectReplication>(*this);
    }
};

// The key of a network node.
class NodeKey
{
public:
    ARCHIVE_RECORD_CODE(NodeKey, 380)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One fixture patch entry of a universe. Stream form: uint32 object id,
// uint32 value, uint16 start channel, uint16 channel count.
class PatchRecord
{
public:
    ARCHIVE_RECORD_CODE(PatchRecord, 510)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // By object id, start channel, value, then channel count, all unsigned.
    bool operator<(const PatchRecord& other) const;
    bool operator==(const PatchRecord&) const = default;

    std::uint32_t objectId = 0xFFFFFFFFu;
    std::uint32_t value = 256;
    std::uint16_t startChannel = 0;
    std::uint16_t channelCount = 1;
};

// The configuration of the integrated partner processors.
class BrisadConfigData : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(500)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<BrisadConfigData>(*this);
    }
};

// An Ethernet-DMX pass-through bus, object array 57.
class EdmxPassThroughBus : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(710)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<EdmxPassThroughBus>(*this);
    }
};
