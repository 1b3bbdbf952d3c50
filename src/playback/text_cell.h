#pragma once

// Where a text play element sits in its text: the cell of the fixture in the
// text element's area, the text element it shows and the timeline whose
// buffer holds that text (-1 when its playback plays no timeline).

#include <cstdint>

class Lkel;
class PlaybackBase;

struct TextCell
{
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint32_t element = 0;
    std::int32_t timelineId = -1;

    // From the look element's bytes 12 to 15 and flag bits 5 to 12, on
    // that playback.
    static TextCell from(const Lkel& lkel, const PlaybackBase& playback);

    // The text's intensity at this cell (16.16) at that phase of the pass.
    std::int32_t sample(std::int32_t phase, std::uint8_t passCount, const PlaybackBase& playback) const;
};
