#pragma once

// What the project view showed last.

#include "archive/object_base.h"
#include "model/core/abstract_plan_state.h"
#include "model/media_playback/wyx_project.h"

#include <cstdint>
#include <map>

namespace Wyx {

class ProjectViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(353)

    // A map of uint16 keys to int32 values, then numberA and flagA.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // -1 when the key has no value.
    std::int32_t value(std::uint16_t key) const;
    void setValue(std::uint16_t key, std::int32_t value) { values[key] = value; }

    std::map<std::uint16_t, std::int32_t> values;
    std::uint16_t numberA = 1;
    bool flagA = true;
};

} // namespace Wyx
