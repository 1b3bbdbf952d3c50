/*
 * Adds patch records to the formats that fixture drag data reports, for a drag of one record or of
 * several.
 */
#include "style/patch_records_mime_data.h"

#include "style/fixture_mime_types.h"

PatchRecordsMimeData::PatchRecordsMimeData(std::int32_t patchRecordId, std::int32_t fixtureId, int grabOffset)
    : FixtureIdMimeData(fixtureId)
    , m_grabOffset(grabOffset)
{
    // Ids count from 0, so id 5 needs a size of 6. Widening before the addition keeps the largest
    // id from overflowing.
    if (patchRecordId >= 0)
        m_patchRecordIds = Pellin::makeBitvector(std::uint64_t(patchRecordId) + 1, std::uint32_t(patchRecordId));
}

bool PatchRecordsMimeData::hasFormat(const QString& format) const
{
    return format == FixtureMimeTypes::PatchRecords || FixtureIdMimeData::hasFormat(format);
}

PatchRecordsMimeData::PatchRecordsMimeData(const Pellin::Bitvector& patchRecordIds, int grabOffset)
    : FixtureIdMimeData(-1)
    , m_patchRecordIds(patchRecordIds)
    , m_grabOffset(grabOffset)
{
}
