#pragma once

// Controllers, KiNET power supplies, pass-through buses, patch records and the
// other project objects of the output side.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/output/controller.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/node_key.h"
#include "model/output/patch_record.h"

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
