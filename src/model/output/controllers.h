#pragma once

// Controllers, KiNET power supplies, pass-through buses, patch records and the
// other project objects of the output side.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/node_key.h"
#include "model/output/patch_record.h"
#include "model/output/project_replication.h"
