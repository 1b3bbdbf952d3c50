#include "model/core/trigger_condition.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/io_m_trigger_data.h"
#include "model/core/trigger_condition_data.h"
#include "model/core/trigger_ids.h"
#include "model/core/trigger_stream.h"

#include <QCoreApplication>

namespace {

// Archive versions of the changes to the stored condition.
constexpr quint16 OldConditionTypeVersion = 99; // and older: the type before the negation

bool hasPlaybackGroup(TriggerConditionType type)
{
    return type == CONDITION_TIMELINE_RUNNING || type == CONDITION_TIMELINE_ONSTAGE || type == CONDITION_SCENE_ONSTAGE;
}

} // namespace

void TriggerCondition::load(Archive::InStream& in)
{
    in >> triggerId;
    if (in.version <= OldConditionTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        if (storedType > CONDITION_NUM_TYPES)
            TriggerIo::unknownType(in, _getArrayId());
        data.setType(static_cast<TriggerConditionType>(storedType));
    }
    in >> negated;
    data.load(in, _getArrayId());
}

void TriggerCondition::save(Archive::OutStream& out) const
{
    out << triggerId << negated;
    data.save(out);
}

std::unique_ptr<Archive::ObjectBase> TriggerCondition::clone() const
{
    return std::make_unique<TriggerCondition>(*this);
}

std::uint16_t TriggerCondition::getIoModuleTypeKey() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->typeKey : IoMTriggerData::NoTypeKey;
}

std::int32_t TriggerCondition::getIoModuleInstance() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->instance : IoMTriggerData::NoInstance;
}

void TriggerCondition::setIoModuleInstance(std::int32_t instance)
{
    if (IoMTriggerData* payload = data.editIoModuleData())
        payload->instance = instance;
}

std::int32_t TriggerCondition::getDaliInterface() const
{
    switch (data.getType()) {
    case CONDITION_DALI_BALLAST_ERRORS:
        return data.daliCommand.interface() == 0xFF ? -1 : data.daliCommand.interface();
    case CONDITION_DALI_BUS_POWER:
        return static_cast<std::int32_t>(data.daliInterface);
    default:
        return -1;
    }
}

void TriggerCondition::setDaliInterface(std::int32_t interface)
{
    switch (data.getType()) {
    case CONDITION_DALI_BALLAST_ERRORS:
        data.daliCommand.setInterface(static_cast<std::uint8_t>(interface));
        break;
    case CONDITION_DALI_BUS_POWER:
        data.daliInterface = static_cast<std::uint32_t>(interface);
        break;
    default:
        break;
    }
}

std::int32_t TriggerCondition::getPlaybackGroup() const
{
    return hasPlaybackGroup(data.getType()) ? static_cast<std::int32_t>(data.playbackGroupId) : -1;
}

void TriggerCondition::setPlaybackGroup(std::int32_t group)
{
    if (hasPlaybackGroup(data.getType()))
        data.playbackGroupId = static_cast<std::uint32_t>(group);
}

QString TriggerCondition::controllerText(std::uint32_t controller)
{
    if (controller == 0)
        return QStringLiteral("???");
    return QCoreApplication::translate("QObject", "Controller %1").arg(controller);
}
