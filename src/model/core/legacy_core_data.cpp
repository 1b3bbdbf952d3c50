/*
 * Collects data of retired formats during a load, filed under the ids of the objects it came from.
 * A loader gets the shared record through fromStream, which looks at the load context that
 * attachTo sets, and then calls one of the add methods. In the maps, a second entry under the same
 * ids replaces the first.
 */
#include "model/core/legacy_core_data.h"

#include "archive/stream.h"

void LegacyCoreData::WebUser::load(Archive::InStream& in)
{
    in >> data >> flag;
}

std::shared_ptr<LegacyCoreData> LegacyCoreData::fromStream(const Archive::InStream& in)
{
    // The cast gives null both for a stream without a context and for a context of another type,
    // so callers must test the result.
    return std::dynamic_pointer_cast<LegacyCoreData>(in.getLoadContext());
}

void LegacyCoreData::attachTo(Archive::InStream& in, const std::shared_ptr<LegacyCoreData>& data)
{
    in.setLoadContext(data);
}

Archive::ObjectId LegacyCoreData::loadingObjectId(const Archive::InStream& in)
{
    bool ok = false;
    const uint id = in.getOOBData(Archive::OOBObjectId).toUInt(&ok);
    return ok ? id : Archive::INVALID_OBJECT;
}

void LegacyCoreData::addLayoutBackgroundReference(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                                  const LayoutBackgroundReference& reference)
{
    m_layoutBackgroundReferences[arrayId][objectId] = reference;
}

std::uint64_t LegacyCoreData::layoutKey(Archive::ArrayId arrayId, Archive::ObjectId objectId)
{
    // Object 3 of array 23 gets the key 3 * 4294967296 + 23 = 12884901911.
    return (std::uint64_t(objectId) << 32) | arrayId;
}

void LegacyCoreData::addLayoutBackgroundImage(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                              std::shared_ptr<BackgroundElement> element)
{
    m_layoutBackgroundImages[layoutKey(arrayId, objectId)] = std::move(element);
}

void LegacyCoreData::addOldMaskAdjustment(Archive::ObjectId adjustmentId)
{
    // Adjustment ids stay far below this; the bound keeps a bad id from growing the set without limit.
    constexpr Archive::ObjectId MaxTrackedId = 1u << 20;
    // The highest id recorded is 1048575; a larger one is dropped silently.
    if (adjustmentId < MaxTrackedId)
        Pellin::safeBitvectorSet(m_oldMaskAdjustments, adjustmentId, true);
}

void LegacyCoreData::addMediaClipResourceKey(Archive::ObjectId clipId, std::uint32_t resourceKey)
{
    m_mediaClipResourceKeys[clipId] = resourceKey;
}
