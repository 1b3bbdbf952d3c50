/*
 * Gathers values from old archives during a load, in maps keyed by object id, for reading back
 * through the getters. Setting a value under a key already used replaces it.
 */
#include "model/output/legacy_output_data.h"

#include "archive/stream.h"
#include "model/output/edmx_pass_through_bus.h"

void LegacyOutputData::ContentMask::load(Archive::InStream& in)
{
    if (in.version >= 77)
        in >> name;
    in >> point >> size;
    // A stored 2 becomes 720 up to version 149 and stays 2 after it. The unsigned product wraps on
    // overflow, where a signed one would be undefined.
    qint32 storedRotation = 0;
    in >> storedRotation;
    // Archives up to version 149 stored whole turns.
    rotation = in.version <= 149 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(storedRotation) * 360u)
                                 : storedRotation;
    in >> position >> firstValue >> secondValue;
    for (float& factor : factors)
        in >> factor;
}

std::shared_ptr<LegacyOutputData> LegacyOutputData::fromStream(const Archive::InStream& in)
{
    // The cast gives null both for a missing record and for one without this part, so callers must
    // test the result.
    return std::dynamic_pointer_cast<LegacyOutputData>(LegacyCoreData::fromStream(in));
}

LegacyOutputData::TouchPanelSettings& LegacyOutputData::touchPanelSettings(Archive::ObjectId controllerId)
{
    return m_touchPanelSettings[controllerId];
}

EdmxPassThroughBus& LegacyOutputData::passThroughBus(Archive::ObjectId controllerId, std::int32_t port)
{
    std::shared_ptr<EdmxPassThroughBus>& bus = m_passThroughBuses[controllerId][port];
    if (!bus)
        bus = std::make_shared<EdmxPassThroughBus>();
    return *bus;
}

void LegacyOutputData::addVideoTarget(Archive::ObjectId controllerId, std::uint8_t key, const ContentMask& target)
{
    m_videoTargets[{controllerId, key}] = target;
}

void LegacyOutputData::setKinetPowerSupplyType(Archive::ObjectId supplyId, std::uint32_t type)
{
    m_kinetPowerSupplyTypes[supplyId] = type;
}
