/*
 * Reads and writes the timeline options in one fixed field order, with load adapting to the
 * archive version.
 */
#include "model/programming/timeline_options.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void TimelineOptions::load(Archive::InStream& in)
{
    in >> optionFlags >> priority >> playbackSetting1 >> audioBand >> audioChannel >> audioPeak;
    if (in.version >= 529) {
        in >> playbackSetting2 >> playbackSetting3 >> playbackSetting4;
        // Versions 529 to 535 hold one more bool here; it must be read, though unused, or the
        // fields after it would be misread.
        if (in.version <= 535) {
            bool dropped = false;
            in >> dropped;
        }
    }
    std::uint32_t source = 0;
    in >> source >> timeOffset;
    sourceBus = static_cast<std::uint8_t>(source & 0xFF);
}

void TimelineOptions::save(Archive::OutStream& out) const
{
    out << optionFlags << priority << playbackSetting1 << audioBand << audioChannel << audioPeak << playbackSetting2
        << playbackSetting3 << playbackSetting4 << static_cast<std::uint32_t>(sourceBus) << timeOffset;
}
