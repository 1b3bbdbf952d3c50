#pragma once

// A trigger: when something happens (on some controller), test its
// conditions, then run its actions. Object array 16; the conditions (array 17)
// and actions (array 18) are objects of their own whose ids the trigger lists.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger_data.h"
#include "model/core/trigger_event_records.h"
#include "model/core/trigger_ids.h"
#include "model/core/user_identified.h"

#include <QString>

#include <cstdint>
#include <vector>

class Trigger : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(107)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Trigger; }
    static constexpr std::uint8_t NoRateLimit = 255;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getComment() const { return comment; }
    // Line feeds become spaces.
    void setComment(const QString& text);

    const TriggerData& getData() const { return data; }
    TriggerData& editData() { return data; }

    // daliInterface of the DALI types 16-18 and 39-41; -1 (and no change) for others.
    std::int32_t getDaliInterface() const;
    void setDaliInterface(std::int32_t interface);
    // address of types 16 and 18; 0xFFFF (and no change) for others.
    std::uint16_t getDaliAddress() const;
    void setDaliAddress(std::uint16_t address);
    // playbackGroupId of types 2-5, 31 and 32; -1 (and no change) for others.
    std::int32_t getPlaybackGroup() const;
    void setPlaybackGroup(std::int32_t group);

    // 0xFFFF and -1 without an IO-module payload; the setter then does nothing.
    std::uint16_t getIoModuleTypeKey() const;
    std::int32_t getIoModuleInstance() const;
    void setIoModuleInstance(std::int32_t instance);

    int insertConditionId(std::uint32_t id, int index) { return TriggerIo::insertId(conditionIds, id, index); }
    void removeConditionId(std::uint32_t id, int& index) { index = TriggerIo::removeId(conditionIds, id); }
    int indexOfConditionId(std::uint32_t id) const { return TriggerIo::indexOfId(conditionIds, id); }
    int insertActionId(std::uint32_t id, int index) { return TriggerIo::insertId(actionIds, id, index); }
    void removeActionId(std::uint32_t id, int& index) { index = TriggerIo::removeId(actionIds, id); }
    int indexOfActionId(std::uint32_t id) const { return TriggerIo::indexOfId(actionIds, id); }
    const std::vector<std::uint32_t>& getConditionIds() const { return conditionIds; }
    const std::vector<std::uint32_t>& getActionIds() const { return actionIds; }

    // "Controller %1", or "Any controller" for 0.
    static QString controllerText(std::uint32_t controller);

    std::uint8_t reservedByte = 0;
    // With the local controller as target, a trigger that fired ends the matching of the event.
    bool stopAfterFire = true;
    bool enabled = true;
    bool reservedFlag = true;
    std::uint8_t rateLimit = NoRateLimit;

private:
    QString comment;
    std::vector<std::uint32_t> conditionIds;
    std::vector<std::uint32_t> actionIds;
    TriggerData data;
};
