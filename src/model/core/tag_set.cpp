#include "model/core/tag_set.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/corvane_output_tag_set.h"
#include "model/core/custom_tag_set.h"
#include "model/core/day_night_tag_set.h"
#include "model/core/emergency_tag_set.h"
#include "model/core/hardware_input_tag_set.h"
#include "model/core/occupancy_tag_set.h"
#include "model/core/rotary_dial_tag_set.h"
#include "model/core/season_tag_set.h"
#include "model/core/twenty_four_hour_rhythm_tag_set.h"
#include "model/core/type_of_day_tag_set.h"
#include "model/core/update_time_tag_set.h"

#include <algorithm>
#include <limits>

namespace {

// Fade times of these versions were whole seconds.
constexpr quint16 LastSecondsFadeVersion = 433;
constexpr quint16 FirstColourVersion = 361;
constexpr quint16 FirstDefaultTagVisibleVersion = 735;

constexpr std::uint32_t FiveMinutes = 30000; // hundredths of a second

template <class T>
std::unique_ptr<Archive::ObjectBase> copyOfTagSetObject(const T& object)
{
    return std::make_unique<T>(object);
}

} // namespace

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
    if (in.version <= LastSecondsFadeVersion)
        fadeTime *= 100;
    in >> recallType;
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
    return copyOfTagSetObject(*this);
}

std::chrono::milliseconds TagSet::getFadeTime() const
{
    return std::chrono::milliseconds(std::int64_t(fadeTime) * 10);
}

void TagSet::setFadeTime(std::chrono::milliseconds time)
{
    // Out-of-range durations are kept to what the field can hold rather than wrapped.
    const std::int64_t hundredths = time.count() / 10;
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
    if (position < 0 || std::size_t(position) >= tagIds.size())
        tagIds.push_back(tagId);
    else
        tagIds.insert(tagIds.begin() + position, tagId);
}

int TagSet::removeTag(std::uint32_t tagId)
{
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
    if (from < 0 || from >= count || to < 0 || to > count)
        return {-1, -1};
    if (to == from || to == from + 1)
        return {from, from + 1};
    const std::uint32_t moved = tagIds[from];
    tagIds.erase(tagIds.begin() + from);
    const int landing = to < from ? to : to - 1;
    tagIds.insert(tagIds.begin() + landing, moved);
    return {landing, landing + 1};
}

OccupancyTagSet::OccupancyTagSet()
    : TagSet(900, 200, SceneRecallType::ResetLevels, true, false, false)
{
}

void OccupancyTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> blinkWarningOn;
}

void OccupancyTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << blinkWarningOn;
}

std::unique_ptr<Archive::ObjectBase> OccupancyTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

DayNightTagSet::DayNightTagSet()
    : TagSet(0, FiveMinutes, SceneRecallType::ResetLevels, true, true, true)
{
}

void DayNightTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    if (in.version <= FirstDefaultTagVisibleVersion)
        defaultTagVisibleOnSchedule = true;
}

std::unique_ptr<Archive::ObjectBase> DayNightTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

TwentyFourHourRhythmTagSet::TwentyFourHourRhythmTagSet()
    : TagSet(0, FiveMinutes, SceneRecallType::KeepLevels, true, false, false)
{
}

std::unique_ptr<Archive::ObjectBase> TwentyFourHourRhythmTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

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

std::unique_ptr<Archive::ObjectBase> TypeOfDayTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

std::unique_ptr<Archive::ObjectBase> SeasonTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

EmergencyTagSet::EmergencyTagSet()
    : TagSet(0, 100, SceneRecallType::Emergency, true, false, false)
{
}

void EmergencyTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> exitFadeTime;
}

void EmergencyTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << exitFadeTime;
}

std::unique_ptr<Archive::ObjectBase> EmergencyTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

std::chrono::seconds EmergencyTagSet::getEnterFadeTime() const
{
    return std::chrono::seconds(std::int64_t(fadeTime) * 10 / 1000);
}

void EmergencyTagSet::setEnterFadeTime(std::chrono::seconds seconds)
{
    setFadeTime(seconds);
}

RotaryDialTagSet::RotaryDialTagSet()
    : TagSet(0, 100, SceneRecallType::ResetLevels, false, false, false)
{
}

std::unique_ptr<Archive::ObjectBase> RotaryDialTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

void HardwareInputTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    quint32 unused = 0;
    in >> unused;
}

void HardwareInputTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << quint32(0);
}

std::unique_ptr<Archive::ObjectBase> HardwareInputTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

CorvaneOutputTagSet::CorvaneOutputTagSet()
    : TagSet(0, FiveMinutes, SceneRecallType::ResetLevels, false, false, false)
{
}

void CorvaneOutputTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> outputSetting;
}

void CorvaneOutputTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << outputSetting;
}

std::unique_ptr<Archive::ObjectBase> CorvaneOutputTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}

void CustomTagSet::load(Archive::InStream& in)
{
    TagSet::load(in);
    in >> description;
}

void CustomTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << description;
}

std::unique_ptr<Archive::ObjectBase> CustomTagSet::clone() const
{
    return copyOfTagSetObject(*this);
}
