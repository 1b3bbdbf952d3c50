#pragma once

// One physical unit assigned to a controller; index 0 is the primary unit.

#include "model/core/user_object_id.h"
#include "model/output/legacy_output_data.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class ControllerUnit
{
public:
    ARCHIVE_RECORD_CODE(ControllerUnit, 407)

    // Stream form: the serial number, then the VLAN tag as uint16.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const ControllerUnit&) const = default;

    QString serialNumber; // empty when no unit is assigned
    std::uint16_t vlanTag = 0; // 0 none
};
