/*
 * Ties a trigger's id to its action data and moves both through an archive, leaving the type,
 * target and payload to TriggerActionData. The IO-module and DALI accessors ask for the record of
 * the current type at each call, so their answers follow a change of type.
 */
#include "model/core/trigger_action.h"

#include "archive/stream.h"
#include "model/core/trigger_action_records.h"
#include "model/core/trigger_stream.h"

namespace {

using namespace TriggerActions;

} // namespace

void TriggerAction::load(Archive::InStream& in)
{
    in >> triggerId;
    // The array id goes along so that a load error can name the array being read.
    data.load(in, _getArrayId());
}

void TriggerAction::save(Archive::OutStream& out) const
{
    out << triggerId;
    data.save(out);
}

std::unique_ptr<Archive::ObjectBase> TriggerAction::clone() const
{
    return std::make_unique<TriggerAction>(*this);
}

std::uint16_t TriggerAction::getIoModuleTypeKey() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->typeKey : IoMTriggerData::NoTypeKey;
}

std::int32_t TriggerAction::getIoModuleInstance() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->instance : IoMTriggerData::NoInstance;
}

void TriggerAction::setIoModuleInstance(std::int32_t instance)
{
    if (IoMTriggerData* payload = data.editIoModuleData())
        payload->instance = instance;
}

std::int32_t TriggerAction::getDaliInterface() const
{
    if (const DaliCommandAction* dali = data.as<DaliCommandAction>())
        return dali->daliCommand.interface() == 0xFF ? -1 : dali->daliCommand.interface();
    if (const Dali2FeedbackAction* feedback = data.as<Dali2FeedbackAction>())
        return static_cast<std::int32_t>(feedback->daliInterface);
    return -1;
}

void TriggerAction::setDaliInterface(std::int32_t interface)
{
    // An interface of -1 becomes 0xFF here and 0xFFFFFFFF in the feedback record; getDaliInterface
    // turns both back into -1.
    if (DaliCommandAction* dali = data.as<DaliCommandAction>())
        dali->daliCommand.setInterface(static_cast<std::uint8_t>(interface));
    else if (Dali2FeedbackAction* feedback = data.as<Dali2FeedbackAction>())
        feedback->daliInterface = static_cast<std::uint32_t>(interface);
}
