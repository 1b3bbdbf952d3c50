/*
 * Collects values that old archives stored in retired forms, so that they outlast the loading of
 * the objects that carried them. attachTo puts the shared record on the input stream, which has to
 * happen before a loader asks for it. Loaders then get it through fromStream, can learn their
 * object's id from loadingObjectId, and file what they read under such ids. Filing an id again
 * replaces the earlier value, except for DALI patch records and model element values, which
 * append.
 */
#include "model/core/legacy_streamed_data.h"

#include "archive/stream.h"
#include "model/output/edmx_pass_through_bus.h"

#include <tuple>

void LegacyStreamedData::PatchRecord::load(Archive::InStream& in)
{
    // The locals have the widths of the stream form. Field b is 64 bits wide in memory but is read
    // as 32, so extracting straight into it would not match the stored layout.
    quint32 first = 0;
    quint32 second = 0;
    quint16 third = 0;
    quint16 fourth = 0;
    in >> first >> second >> third >> fourth;
    a = first;
    b = second;
    c = third;
    d = fourth;
}

bool LegacyStreamedData::PatchRecord::operator<(const PatchRecord& other) const
{
    // All four fields take part, so a std::set of records drops exact duplicates only, in
    // agreement with operator==. Because c outranks b, a=1, c=0, b=300 sorts before a=1, c=1, b=5.
    return std::tie(a, c, b, d) < std::tie(other.a, other.c, other.b, other.d);
}

void LegacyStreamedData::ContentMask::load(Archive::InStream& in)
{
    // For older streams the name keeps the value it had, which is empty in a new record.
    if (in.version >= 77)
        in >> name;
    in >> point >> size;
    // The conversion below multiplies as unsigned because signed overflow would be undefined.
    // Negative turns still come out right: -1 wraps to the bit pattern of -360.
    qint32 storedRotation = 0;
    in >> storedRotation;
    // Archives up to version 149 stored whole turns.
    rotation = in.version <= 149 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(storedRotation) * 360u)
                                 : storedRotation;
    in >> position >> firstValue >> secondValue;
    for (float& factor : factors)
        in >> factor;
}

void LegacyStreamedData::DaliPatchRecord::load(Archive::InStream& in)
{
    quint32 first = 0;
    quint32 second = 0;
    in >> first >> second;
    // A stored 0xFFFFFFFF becomes -1, the value a new record starts with.
    a = static_cast<std::int32_t>(first);
    b = second;
}

void LegacyStreamedData::WebUser::load(Archive::InStream& in)
{
    in >> data >> flag;
}

void LegacyStreamedData::Skin::load(Archive::InStream& in)
{
    in >> name >> flag;
}

std::shared_ptr<LegacyStreamedData> LegacyStreamedData::fromStream(const Archive::InStream& in)
{
    const QVariant value = in.getOOBData(Archive::OOBLoadContext);
    // A stream without an attached record yields null here, so callers have to test the result
    // before filing anything.
    if (!value.canConvert<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>();
}

void LegacyStreamedData::attachTo(Archive::InStream& in, const std::shared_ptr<LegacyStreamedData>& data)
{
    // The variant holds a shared pointer of its own, so the record stays alive while the stream
    // keeps the value.
    in.setOOBData(Archive::OOBLoadContext, QVariant::fromValue(data));
}

Archive::ObjectId LegacyStreamedData::loadingObjectId(const Archive::InStream& in)
{
    bool ok = false;
    // toUInt returns 0 on failure as well, so only the flag tells a real id 0 from a missing one.
    const uint id = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
    return ok ? id : Archive::INVALID_OBJECT;
}

LegacyStreamedData::TouchPanelSettings& LegacyStreamedData::touchPanelSettings(Archive::ObjectId controllerId)
{
    // The reference stays valid while further controllers are added, since std::map does not move
    // its elements.
    return m_touchPanelSettings[controllerId];
}

EdmxPassThroughBus& LegacyStreamedData::passThroughBus(Archive::ObjectId controllerId, std::int32_t port)
{
    // Indexing creates both map levels and leaves a null pointer for a new port, which is filled
    // before it is dereferenced.
    std::shared_ptr<EdmxPassThroughBus>& bus = m_passThroughBuses[controllerId][port];
    if (!bus)
        bus = std::make_shared<EdmxPassThroughBus>();
    return *bus;
}

void LegacyStreamedData::addVideoTarget(Archive::ObjectId controllerId, std::uint8_t key, const ContentMask& target)
{
    m_videoTargets[{controllerId, key}] = target;
}

void LegacyStreamedData::setStaticSceneDaliElements(Archive::ObjectId sceneId,
                                                    std::map<std::uint32_t, DaliEl> elements)
{
    m_staticSceneDaliElements[sceneId] = std::move(elements);
}

void LegacyStreamedData::setKinetPowerSupplyType(Archive::ObjectId supplyId, std::uint32_t type)
{
    m_kinetPowerSupplyTypes[supplyId] = type;
}

void LegacyStreamedData::addLayoutBackgroundReference(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                                      const LayoutBackgroundReference& reference)
{
    m_layoutBackgroundReferences[arrayId][objectId] = reference;
}

std::uint64_t LegacyStreamedData::layoutKey(Archive::ArrayId arrayId, Archive::ObjectId objectId)
{
    // Widening before the shift keeps the object id's bits. Object 2 in array 5 gives 2 *
    // 4294967296 + 5 = 8589934597.
    return (std::uint64_t(objectId) << 32) | arrayId;
}

void LegacyStreamedData::addLayoutBackgroundImage(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                                  std::shared_ptr<BackgroundElement> element)
{
    m_layoutBackgroundImages[layoutKey(arrayId, objectId)] = std::move(element);
}

void LegacyStreamedData::addOldMaskAdjustment(Archive::ObjectId adjustmentId)
{
    // Adjustment ids stay far below this; the bound keeps a bad id from growing the set without limit.
    constexpr Archive::ObjectId MaxTrackedId = 1u << 20;
    // The highest id recorded is 1048575. Larger ids are dropped silently and do not show up in
    // getOldMaskAdjustments.
    if (adjustmentId < MaxTrackedId)
        Pellin::safeBitvectorSet(m_oldMaskAdjustments, adjustmentId, true);
}

void LegacyStreamedData::addMediaClipResourceKey(Archive::ObjectId clipId, std::uint32_t resourceKey)
{
    m_mediaClipResourceKeys[clipId] = resourceKey;
}

void LegacyStreamedData::addDaliPatchRecord(Archive::ObjectId interfaceId, const DaliPatchRecord& record)
{
    // Appending keeps repeated records and their order.
    m_daliPatchRecords[interfaceId].push_back(record);
}

void LegacyStreamedData::addModelElementValues(Archive::ObjectId modelId, std::vector<std::uint16_t> values)
{
    // An empty list is stored too, so a list's index still matches the position of its element.
    m_modelElementValues[modelId].push_back(std::move(values));
}

void LegacyStreamedData::addFixtureSpec(Archive::ObjectId fixtureId, std::shared_ptr<const FixtureModelSpec> spec)
{
    m_fixtureSpecs[fixtureId] = std::move(spec);
}

void LegacyStreamedData::addFixtureStringMap(Archive::ObjectId fixtureId, std::map<std::uint32_t, QString> strings)
{
    m_fixtureStringMaps[fixtureId] = std::move(strings);
}

void LegacyStreamedData::addFixtureModelElement(Archive::ObjectId elementId,
                                                std::shared_ptr<const FixtureModelElement> element)
{
    m_fixtureModelElements[elementId] = std::move(element);
}

void LegacyStreamedData::addElementPatchRecords(Archive::ObjectId elementId, std::set<PatchRecord> records)
{
    m_elementPatchRecords[elementId] = std::move(records);
}

void LegacyStreamedData::addOldPixtureContainer(Archive::ObjectId containerId,
                                                std::shared_ptr<const OldPixtureContainer> container)
{
    m_oldPixtureContainers[containerId] = std::move(container);
}
