/*
 * Streams the update time directly after the TagSet data, in load and save alike.
 */
#include "model/core/update_time_tag_set.h"

#include "archive/stream.h"

// Five minutes are 300000 ms, passed as 30000 steps of 10 ms.
UpdateTimeTagSet::UpdateTimeTagSet()
    : TagSet(0, static_cast<std::uint32_t>(std::chrono::milliseconds(defaultFadeTime).count() / 10),
             SceneRecallType::ResetLevels, true, true, false)
{
}

void UpdateTimeTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> updateTime;
}

void UpdateTimeTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << updateTime;
}
