/*
 * Unpacks a look element into a text position once, so that later samples only pass the stored
 * cell, element and timeline on to the text generator.
 */
#include "playback/text_cell.h"

#include "model/programming/lkel.h"
#include "playback/play_context.h"
#include "playback/playback_base.h"
#include "playback/text_generator.h"
#include "playback/timeline_playback.h"

TextCell TextCell::from(const Lkel& lkel, const PlaybackBase& playback)
{
    TextCell cell;
    cell.x = lkel.getWordCLow();
    cell.y = lkel.getWordCHigh();
    const std::uint32_t flags = lkel.getWordB();
    // Bits 8 to 12 become the low five bits and bits 5 to 7 stay in place: flags 0x0340 give 0x03
    // | 0x40 = 67.
    cell.element = ((flags >> 8) & 0x1F) | (flags & 0xE0);
    const auto* timeline = dynamic_cast<const TimelinePlayback*>(&playback);
    cell.timelineId = timeline ? static_cast<std::int32_t>(timeline->getTimelineId()) : -1;
    return cell;
}

std::int32_t TextCell::sample(std::int32_t phase, std::uint8_t passCount, const PlaybackBase& playback) const
{
    return playback.getContext().getTextGenerator().sample(timelineId, static_cast<std::uint16_t>(element), phase,
                                                           passCount, x, y);
}
