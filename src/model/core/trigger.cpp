#include "model/core/trigger.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/trigger_stream.h"
#include "model/core/trigger_type.h"

#include <QCoreApplication>

#include <type_traits>

namespace {

// Archive versions of the changes to the stored trigger.
constexpr quint16 OldTriggerTypeVersion = 99;          // and older: the type before the name

constexpr quint16 ReservedFlagVersion = 150;
constexpr quint16 LastInvertedReservedFlag = 154;
constexpr quint16 UserObjectIdVersion = 300;
constexpr quint16 RateLimitVersion = 752;

using namespace TriggerEvents;

} // namespace

void Trigger::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v <= OldTriggerTypeVersion) {
        quint8 storedType = 0;
        in >> storedType;
        if (storedType > TRIGGER_NUM_TYPES)
            TriggerIo::unknownType(in, _getArrayId());
        data.setType(static_cast<TriggerType>(storedType));
    }
    if (v >= UserObjectIdVersion) {
        Archive::readRecord(in, userId);
        in >> comment;
    } else {
        in >> userId.userName >> comment >> userId.userNumber;
    }
    in >> reservedByte >> stopAfterFire >> enabled;
    if (v >= ReservedFlagVersion) {
        bool stored = false;
        in >> stored;
        reservedFlag = v <= LastInvertedReservedFlag ? !stored : stored;
    }
    TriggerIo::readIdList(in, conditionIds);
    TriggerIo::readIdList(in, actionIds);
    if (v >= RateLimitVersion)
        in >> rateLimit;
    data.load(in, _getArrayId());
}

void Trigger::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << comment << reservedByte << stopAfterFire << enabled << reservedFlag;
    TriggerIo::writeIdList(out, conditionIds);
    TriggerIo::writeIdList(out, actionIds);
    out << rateLimit;
    data.save(out);
}

std::unique_ptr<Archive::ObjectBase> Trigger::clone() const
{
    return std::make_unique<Trigger>(*this);
}

void Trigger::setComment(const QString& text)
{
    comment = Tarnel::sanitisedUserString(text);
}

std::int32_t Trigger::getDaliInterface() const
{
    return data.visit([](const auto& record) -> std::int32_t {
        if constexpr (std::is_base_of_v<DaliInterfaceField, std::decay_t<decltype(record)>>)
            return static_cast<std::int32_t>(record.daliInterface);
        else
            return -1;
    });
}

void Trigger::setDaliInterface(std::int32_t interface)
{
    data.visit([&](auto& record) {
        if constexpr (std::is_base_of_v<DaliInterfaceField, std::decay_t<decltype(record)>>)
            record.daliInterface = static_cast<std::uint32_t>(interface);
    });
}

std::uint16_t Trigger::getDaliAddress() const
{
    return data.visit([](const auto& record) -> std::uint16_t {
        if constexpr (std::is_base_of_v<DaliAddressField, std::decay_t<decltype(record)>>)
            return record.address;
        else
            return 0xFFFF;
    });
}

void Trigger::setDaliAddress(std::uint16_t address)
{
    data.visit([&](auto& record) {
        if constexpr (std::is_base_of_v<DaliAddressField, std::decay_t<decltype(record)>>)
            record.address = address;
    });
}

std::int32_t Trigger::getPlaybackGroup() const
{
    return data.visit([](const auto& record) -> std::int32_t {
        if constexpr (std::is_base_of_v<PlaybackGroupField, std::decay_t<decltype(record)>>)
            return static_cast<std::int32_t>(record.playbackGroupId);
        else
            return -1;
    });
}

void Trigger::setPlaybackGroup(std::int32_t group)
{
    data.visit([&](auto& record) {
        if constexpr (std::is_base_of_v<PlaybackGroupField, std::decay_t<decltype(record)>>)
            record.playbackGroupId = static_cast<std::uint32_t>(group);
    });
}

std::uint16_t Trigger::getIoModuleTypeKey() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->typeKey : IoMTriggerData::NoTypeKey;
}

std::int32_t Trigger::getIoModuleInstance() const
{
    const IoMTriggerData* payload = data.getIoModuleData();
    return payload ? payload->instance : IoMTriggerData::NoInstance;
}

void Trigger::setIoModuleInstance(std::int32_t instance)
{
    if (IoMTriggerData* payload = data.editIoModuleData())
        payload->instance = instance;
}

QString Trigger::controllerText(std::uint32_t controller)
{
    if (controller == 0)
        return QCoreApplication::translate("QObject", "Any controller");
    return QCoreApplication::translate("QObject", "Controller %1").arg(controller);
}
