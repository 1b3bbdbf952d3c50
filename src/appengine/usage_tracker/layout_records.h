#pragma once

// Counter-numbered kinds and their small indexes: layouts with the owners of
// background elements, media clips, pixel matrices and DMX recordings.

#include "appengine/usage_tracker/usage_record.h"

#include <QUuid>

#include <cstdint>
#include <map>

namespace UsageRecords {

class LayoutUsage : public UsageRecord<LayoutUsage, 15>
{
public:
    bool operator==(const LayoutUsage&) const = default;

    std::uint32_t nextLayoutNumber = 1;
    // A layout (0, 23, id) or the project properties (0, 0, 0).
    std::map<std::uint32_t, DatabaseObjectRef> backgroundElementOwners;
};

class MediaClipUsage : public UsageRecord<MediaClipUsage, 16>
{
public:
    bool operator==(const MediaClipUsage&) const = default;

    std::uint32_t nextMediaClipNumber = 1;
};

class PixelMatrixUsage : public UsageRecord<PixelMatrixUsage, 18>
{
public:
    bool operator==(const PixelMatrixUsage&) const = default;

    std::uint32_t nextNumber = 1;
    // Pixel matrix -> live-video elements feeding it (erased at 0).
    std::map<std::uint32_t, std::uint32_t> timelineUseCounts;
};

class DmxRecordingUsage : public UsageRecord<DmxRecordingUsage, 36>
{
public:
    bool operator==(const DmxRecordingUsage&) const = default;

    std::map<QUuid, std::uint32_t> recordingByIdentifier;
};

} // namespace UsageRecords
