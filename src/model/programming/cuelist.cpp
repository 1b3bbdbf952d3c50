/*
 * Stores the cues as a tagged vector and edits and searches them by position or time. The searches
 * walk from the front and rely on ascending times, but the insertions do not sort. A caller
 * therefore has to choose a position that keeps the order, such as the one lowerBound returns.
 */
#include "model/programming/cuelist.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/cue.h"
#include "pellin_core/diagnostics.h"

void Cuelist::load(Archive::InStream& in)
{
    cues.clear();
    in.beginTag(Archive::TagVector);
    // Tag 174, tag 173, the macro section and the time: 12 bytes at least.
    const std::uint32_t count = in.readCount(12);
    for (std::uint32_t i = 0; i < count; ++i) {
        Cue cue;
        Archive::readRecord(in, cue);
        cues.push_back(std::move(cue));
    }
    in.endTag(Archive::TagVector);
}

void Cuelist::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<std::uint32_t>(cues.size());
    for (const Cue& cue : cues)
        Archive::writeRecord(out, cue);
    out.endTag(Archive::TagVector);
}

std::int32_t Cuelist::insertCue(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) > cues.size())
        index = static_cast<std::int32_t>(cues.size());
    // The new cue has the time NoTime, the largest int32, so anywhere but at the end the ascending
    // order is broken until its time is set.
    cues.insert(cues.begin() + index, Cue());
    return index;
}

std::size_t Cuelist::insertCueAt(std::size_t position, std::int32_t time)
{
    if (position > cues.size())
        position = cues.size();
    Cue cue;
    cue.time = time;
    cues.insert(cues.begin() + static_cast<std::ptrdiff_t>(position), std::move(cue));
    return position;
}

void Cuelist::removeCue(std::uint32_t cueIdx)
{
    PELLIN_ASSERT(cueIdx < cues.size());
    cues.erase(cues.begin() + cueIdx);
}

void Cuelist::removeCueAt(std::size_t position)
{
    // Unlike removeCue, which asserts, this ignores a position past the end.
    if (position < cues.size())
        cues.erase(cues.begin() + static_cast<std::ptrdiff_t>(position));
}

// Among equal times this finds the first cue: with times 100, 200, 200, 300, a search for 200
// gives 1, and 301 gives 4, the size.
std::size_t Cuelist::lowerBound(std::int32_t time) const
{
    std::size_t position = 0;
    while (position < cues.size() && cues[position].time < time)
        ++position;
    return position;
}

std::int32_t Cuelist::indexAtTime(std::int32_t time) const
{
    std::int32_t count = 0;
    for (const Cue& cue : cues) {
        // A cue at exactly the given time still counts, so with times 100, 200, 200, 300 the time
        // 200 gives index 2, and 50 gives -1.
        if (time < cue.time)
            break;
        ++count;
    }
    return count - 1;
}
