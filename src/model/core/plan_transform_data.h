#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/record_code.h"

#include <QPointF>

#include <cstdint>

// The zoom and position of one plan. Stream form: uint32 zoom percent, point,
// bool; data before archive version 32 has no bool and reads as having a
// position. The owner frames it with tag 165.
class PlanTransformData
{
public:
    ARCHIVE_RECORD_CODE(PlanTransformData, 165)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PlanTransformData&) const = default;

    std::int32_t zoomPercent = 100;
    QPointF viewPosition;
    bool hasViewPosition = false;
};
