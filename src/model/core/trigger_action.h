#pragma once

// One thing a trigger does when it fires. Object array 18; the owning trigger
// lists its id and the action names the trigger.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger_action_data.h"

#include <cstdint>

class TriggerAction : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(109)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Action; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const TriggerActionData& getData() const { return data; }
    TriggerActionData& editData() { return data; }

    // 0xFFFF and -1 without an IO-module payload; the setter then does nothing.
    std::uint16_t getIoModuleTypeKey() const;
    std::int32_t getIoModuleInstance() const;
    void setIoModuleInstance(std::int32_t instance);

    // The command's interface byte for the DALI types 24 to 28 and 40 (255
    // gives -1), daliInterface for type 56, -1 (and no change) for others.
    std::int32_t getDaliInterface() const;
    void setDaliInterface(std::int32_t interface);

    std::uint32_t triggerId = 0xFFFFFFFFu;

private:
    TriggerActionData data;
};
