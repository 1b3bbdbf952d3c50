#pragma once

// A tag switched by a list of scheduling events made elsewhere (the opening periods of a set).

#include "archive/object_base.h"
#include "model/core/complex_auto_scheduled_object.h"
#include "model/core/tag.h"

#include <cstdint>

class ComplexScheduleTag : public Tag, public ComplexAutoScheduledObject
{
public:
    ARCHIVE_TYPE_CODE(515)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool hasEventId(std::uint32_t id) const;
    // Removes every occurrence; the rest keep their order.
    void removeEventId(std::uint32_t id);
};
