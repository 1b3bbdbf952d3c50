#pragma once

// One test that must hold before a trigger's actions run. Object array 17;
// the owning trigger lists its id and the condition names the trigger.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/remote_device.h"
#include "model/core/trigger_condition_data.h"

#include <QString>

#include <cstdint>
#include <memory>

class TriggerCondition : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(108)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Condition; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const TriggerConditionData& getData() const { return data; }
    TriggerConditionData& editData() { return data; }

    // 0xFFFF and -1 without an IO-module payload; the setter then does nothing.
    std::uint16_t getIoModuleTypeKey() const;
    std::int32_t getIoModuleInstance() const;
    void setIoModuleInstance(std::int32_t instance);

    // The command's interface byte for type 14 (255 gives -1), daliInterface
    // for type 13, -1 (and no change) for others.
    std::int32_t getDaliInterface() const;
    void setDaliInterface(std::int32_t interface);
    // playbackGroupId of types 0, 1 and 15; -1 (and no change) for others.
    std::int32_t getPlaybackGroup() const;
    void setPlaybackGroup(std::int32_t group);

    // "Controller %1", or "???" for 0.
    static QString controllerText(std::uint32_t controller);

    std::uint32_t triggerId = 0xFFFFFFFFu;
    bool negated = false;

private:
    TriggerConditionData data;
};
