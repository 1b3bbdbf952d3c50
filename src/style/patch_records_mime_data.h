#pragma once

// The drag data of patch records: the dragged records and a position the
// drag source works out and the drop target reads back. A drag of one
// fixture's record carries that fixture too, so receivers of fixtures and
// fixture types take it as well.

#include "pellin_core/id_set.h"
#include "style/fixture_id_mime_data.h"

#include <cstdint>

class PatchRecordsMimeData : public FixtureIdMimeData
{
    Q_OBJECT

public:
    // The set holds the one record (sized to reach it); a negative record id
    // leaves it empty.
    PatchRecordsMimeData(std::int32_t patchRecordId, std::int32_t fixtureId, int grabOffset);
    // Several records: no fixture and no fixture type, so only receivers of
    // patch records take the drag.
    PatchRecordsMimeData(const Pellin::Bitvector& patchRecordIds, int grabOffset);

    const Pellin::Bitvector& patchRecordIds() const { return m_patchRecordIds; }
    int grabOffset() const { return m_grabOffset; }

    bool hasFormat(const QString& format) const override;

private:
    Pellin::Bitvector m_patchRecordIds;
    int m_grabOffset = 0;
};
