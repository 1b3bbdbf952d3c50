#include "upgrade/adjustment_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/adjustment.h"
#include "model/legacy_streamed_data.h"

#include <cmath>
#include <memory>

namespace LegacyUpgrade {

namespace {

// The rotation went through single precision in the old conversion; large
// values lose their low bits exactly as they did there.
std::int32_t singlePrecisionRotation(std::int32_t rotation)
{
    const float scaled = static_cast<float>(rotation) * (1.0f / 65536.0f) * 65536.0f;
    if (!std::isfinite(scaled) || scaled >= 2147483648.0f || scaled < -2147483648.0f)
        return rotation;
    return static_cast<std::int32_t>(scaled);
}

} // namespace

void addLegacyAdjustments(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy)
{
    if (version <= LastControllerAdjustmentVersion) {
        for (const auto& [key, record] : legacy.getVideoTargets()) {
            const auto& [controllerId, targetKey] = key;
            auto adjustment = std::make_shared<Adjustment>();
            adjustment->setUserNumber(static_cast<std::uint32_t>(targetKey) + 1);
            // The record's name is kept too: the adjustment has a place for it.
            adjustment->setUserName(record.name);
            adjustment->controller = static_cast<std::uint32_t>(controllerId);
            adjustment->point = record.point;
            adjustment->size = record.size;
            adjustment->rotation = singlePrecisionRotation(record.rotation);
            adjustment->position = record.position;
            if (record.firstValue != 0 || record.secondValue != 0)
                adjustment->setIndexedTarget(record.size, static_cast<std::uint8_t>(record.firstValue),
                                             static_cast<std::uint8_t>(record.secondValue));
            adjustment->factors = record.factors;
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Adjustment::_getArrayId(), id, Archive::PointerBase(std::move(adjustment)), databaseId);
        }
    }
    // Marked by the loader of every version before the mask record (173 and
    // older), so not limited to the versions of the records above: an
    // adjustment of 172 or 173 would otherwise lose its target.
    const Pellin::Bitvector& marked = legacy.getOldMaskAdjustments();
    for (auto bit = marked.find_first(); bit != Pellin::Bitvector::npos; bit = marked.find_next(bit)) {
        const auto id = static_cast<Archive::ObjectId>(bit);
        if (!Archive::findCommittedObject<Adjustment>(id, databaseId)) {
            qCInfo(upgradeLog) << "old target of adjustment" << id << "skipped: the adjustment is gone";
            continue;
        }
        const auto adjustment = Archive::editObject<Adjustment>(id, databaseId);
        adjustment->setIndexedTarget(adjustment->size, adjustment->mask.parameter1, adjustment->mask.parameter2);
    }
}

} // namespace LegacyUpgrade
