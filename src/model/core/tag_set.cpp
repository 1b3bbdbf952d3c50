/*
 * Keeps a tag set's settings and its ordered list of tag ids, and converts both to and from the
 * archive. The order matters: the first id is the default tag for kinds that have one, so
 * inserting, removing or moving at the front changes the default. Loading adapts older versions,
 * while saving writes just the current form.
 */
#include "model/core/tag_set.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <algorithm>
#include <limits>

namespace {

// Fade times of these versions were whole seconds.
constexpr quint16 LastSecondsFadeVersion = 433;
constexpr quint16 FirstColourVersion = 361;

} // namespace

// Colour and the enabled flag are not parameters and keep their member defaults.
TagSet::TagSet(std::uint32_t timeout, std::uint32_t fadeTime, SceneRecallType recallType, bool controlPanel,
               bool calendar, bool defaultTagVisible)
    : timeout(timeout)
    , fadeTime(fadeTime)
    , recallType(static_cast<std::uint8_t>(recallType))
    , editableByControlPanel(controlPanel)
    , editableByCalendar(calendar)
    , defaultTagVisibleOnSchedule(defaultTagVisible)
{
}

void TagSet::load(Archive::InStream& in)
{
    Archive::readRecord(in, userId);
    in >> enabled >> timeout >> fadeTime;
    // Whole seconds become hundredths: a stored 5 turns into 500.
    if (in.version <= LastSecondsFadeVersion)
        fadeTime *= 100;
    in >> recallType;
    // For an older version the colour keeps the value it had before loading.
    if (in.version >= FirstColourVersion)
        in >> colour;
    in >> editableByControlPanel >> editableByCalendar;
    Archive::readVector(in, tagIds);
    if (in.version >= FirstDefaultTagVisibleVersion)
        in >> defaultTagVisibleOnSchedule;
}

void TagSet::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    out << enabled << timeout << fadeTime << recallType << colour << editableByControlPanel << editableByCalendar;
    Archive::writeVector(out, tagIds);
    out << defaultTagVisibleOnSchedule;
}

std::unique_ptr<Archive::ObjectBase> TagSet::clone() const
{
    return std::make_unique<TagSet>(*this);
}

std::chrono::milliseconds TagSet::getFadeTime() const
{
    // Widened before multiplying, since the largest field value times 10 does not fit in 32 bits.
    return std::chrono::milliseconds(std::int64_t(fadeTime) * 10);
}

void TagSet::setFadeTime(std::chrono::milliseconds time)
{
    // Out-of-range durations are kept to what the field can hold rather than wrapped.
    const std::int64_t hundredths = time.count() / 10;
    // 1239 ms is stored as 123 and reads back as 1230 ms; a negative time is stored as 0.
    fadeTime = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(hundredths, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t TagSet::getTagId(std::uint32_t position) const
{
    return position < tagIds.size() ? tagIds[position] : NoTag;
}

std::uint32_t TagSet::getDefaultTagId() const
{
    return hasDefaultTag() && !tagIds.empty() ? tagIds.front() : NoTag;
}

void TagSet::insertTag(std::uint32_t tagId, int position)
{
    // The sign is tested before the cast, which would turn -1 into a huge position.
    if (position < 0 || std::size_t(position) >= tagIds.size())
        tagIds.push_back(tagId);
    else
        tagIds.insert(tagIds.begin() + position, tagId);
}

int TagSet::removeTag(std::uint32_t tagId)
{
    // Just the first match is removed if an id is listed twice.
    const auto found = std::find(tagIds.begin(), tagIds.end(), tagId);
    if (found == tagIds.end())
        return -1;
    const int position = static_cast<int>(found - tagIds.begin());
    tagIds.erase(found);
    return position;
}

std::pair<int, int> TagSet::moveTag(int from, int to)
{
    const int count = static_cast<int>(tagIds.size());
    // Unlike from, to may equal the count, meaning behind the last tag.
    if (from < 0 || from >= count || to < 0 || to > count)
        return {-1, -1};
    // Before itself or before its successor is where the tag already stands.
    if (to == from || to == from + 1)
        return {from, from + 1};
    const std::uint32_t moved = tagIds[from];
    tagIds.erase(tagIds.begin() + from);
    // Erasing shifts later tags down by one. In A B C D, moving from 0 to 3 leaves B C D, lands at
    // 2 and gives B C A D, returning {2, 3}.
    const int landing = to < from ? to : to - 1;
    tagIds.insert(tagIds.begin() + landing, moved);
    return {landing, landing + 1};
}
