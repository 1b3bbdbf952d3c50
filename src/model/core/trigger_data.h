#pragma once

// What a trigger listens for: its type, the source and target controller
// selectors and the record of the type (`TriggerEvents`). Changing the type
// keeps what was entered: a type's record comes back when the type returns,
// and the fields kinds share by meaning (device, pattern, DALI interface and
// address, playback group) move over to the new type's record.

#include "model/core/trigger_event_records.h"
#include "model/core/trigger_ids.h"
#include "model/core/trigger_record_holder.h"
#include "model/core/trigger_type.h"

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class TriggerData : private TriggerRecordHolder<TriggerEvents::Record, TriggerEvents::Carried, TriggerEvents::IoModuleEvent>
{
    using Records = TriggerRecordHolder<TriggerEvents::Record, TriggerEvents::Carried, TriggerEvents::IoModuleEvent>;

public:
    TriggerType getType() const { return type; }
    // Leaving the IO-module type drops its payload; entering it creates a
    // fresh one. Nothing happens for the current type.
    void setType(TriggerType newType);

    // The record of the current type (`as<R>()`, null for a record of another
    // kind) and a visitor over it (`visit`).
    using Records::as;
    using Records::visit;

    using Records::editIoModuleData;
    using Records::getIoModuleData;

    // uint8 type, int32 source and target selectors (the target from archive
    // version 140), then the type's fields in the form of the stream's version.
    // Archives before version 100 stored the type ahead of the trigger's name:
    // the trigger sets it before this reads the rest.
    // `arrayId` is the array of the object being read, named by a load error.
    void load(Archive::InStream& in, std::uint32_t arrayId);
    void save(Archive::OutStream& out) const;

    bool operator==(const TriggerData&) const = default;

    std::int32_t sourceController = ControllerSelector::Any;
    std::int32_t targetController = ControllerSelector::Local;

private:
    TriggerType type = TRIGGER_NUM_TYPES;
};
