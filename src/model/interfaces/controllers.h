#pragma once

// Controllers, output universes, KiNET power supplies, pass-through buses, patch records and the
// other project objects of the output side.

#include "archive/object_base.h"
#include "archive/record_code.h"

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

// An output universe, object array 30.
class Universe : public Archive::ObjectBase
{
public:
    // The output address of a universe.
    class Address
    {
    public:
        ARCHIVE_RECORD_CODE(Address, 190)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_TYPE_CODE(189)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Universe>(*this); }
};

// One patch entry of the Hmz family.
class HmzPatchRecord
{
public:
    ARCHIVE_RECORD_CODE(HmzPatchRecord, 252)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A KiNET power supply, object array 21.
class KinetPowerSupply : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(200)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<KinetPowerSupply>(*this);
    }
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

// One fixture patch entry of a universe.
class PatchRecord
{
public:
    ARCHIVE_RECORD_CODE(PatchRecord, 510)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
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

// The RDM settings of the project.
class RdmProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(654)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<RdmProjectProperties>(*this);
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
