#pragma once

// Controllers, output universes, KiNET power supplies, pass-through buses, patch records and the
// other project objects of the output side.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/output/controller.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/node_key.h"
#include "model/output/patch_record.h"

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
