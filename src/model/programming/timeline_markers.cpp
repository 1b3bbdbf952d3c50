/*
 * Edits a timeline's flags, markers, waypoint sections, loop region and row list. Flags and
 * markers each live in a set indexed by time and by id, and an edit changes the set together with
 * the timeline's time points through setFlagAt, clearFlagAt, setMarkerAt and clearMarkerAt. Names
 * and user numbers of flags are kept apart in flagIdentities, and waypoint data in its section, so
 * adding and removing must touch both stores. The add and move methods round times down to
 * hundredths before they compare or store them.
 */
#include "model/programming/timeline.h"

#include "model/programming/timeline_time.h"

#include <algorithm>

namespace {

// A marker code holds the section id in its high 16 bits and the point number in its low 16 bits:
// 0x00030002 is point 2 of section 3. Point 0 is the section's start marker and SectionEndPoint
// its end marker; other numbers are waypoints.
std::uint16_t sectionOf(std::uint32_t code)
{
    return static_cast<std::uint16_t>(code >> 16);
}

std::uint16_t pointOf(std::uint32_t code)
{
    return static_cast<std::uint16_t>(code & 0xFFFF);
}

} // namespace

// ---- flags ----

std::uint32_t Timeline::addFlag(std::int32_t time, std::uint32_t flagId, TimelineOperations& ops,
                                std::uint32_t userNumber)
{
    // Rounding comes first, so that 1234 and 1238 both become 1230 and a second flag in the same
    // hundredth is refused.
    time = TimelineTime::roundDownToHundredth(time);
    auto& byTime = flags.get<ByTime>();
    if (byTime.count(time) != 0 || time > properties.getLength())
        return NoId;
    auto& byId = flags.get<ById>();
    // A new id is one above the highest in use: with flags 0 and 4 it is 5, and the gap is not
    // filled.
    if (flagId == NoId)
        flagId = byId.empty() ? 0 : std::prev(byId.end())->id + 1;
    else if (byId.count(flagId) != 0)
        return NoId;
    flags.insert(Mark{time, flagId});
    setFlagAt(time, flagId, ops);
    if (userNumber != 0)
        flagNumbers.claim(userNumber, true);
    else
        userNumber = flagNumbers.allocate();
    flagIdentities[flagId] = UserObjectId(userNumber, QString());
    return flagId;
}

bool Timeline::removeFlag(std::uint32_t flagId, TimelineOperations& ops)
{
    auto& byId = flags.get<ById>();
    const auto it = byId.find(flagId);
    if (it == byId.end())
        return false;
    // The time is read through the iterator, so this has to come before the erase that invalidates
    // it.
    clearFlagAt(it->time, ops);
    byId.erase(it);
    const auto identity = flagIdentities.find(flagId);
    if (identity != flagIdentities.end()) {
        flagNumbers.release(identity->second.userNumber);
        flagIdentities.erase(identity);
    }
    return true;
}

bool Timeline::moveFlag(std::uint32_t flagId, std::int32_t time, TimelineOperations& ops)
{
    auto& byId = flags.get<ById>();
    const auto it = byId.find(flagId);
    if (it == byId.end())
        return false;
    time = TimelineTime::roundDownToHundredth(time);
    // The flag itself counts here too: a move within its present hundredth returns false and
    // changes nothing.
    if (flags.get<ByTime>().count(time) != 0)
        return false;
    // The old time must be cleared before replace overwrites it. The id stays, and with it the
    // flag's name and user number.
    clearFlagAt(it->time, ops);
    byId.replace(it, Mark{time, flagId});
    setFlagAt(time, flagId, ops);
    return true;
}

std::uint32_t Timeline::getFlagAt(std::int32_t time) const
{
    const auto& byTime = flags.get<ByTime>();
    const auto it = byTime.find(time);
    return it == byTime.end() ? NoId : it->id;
}

std::int32_t Timeline::getFlagTime(std::uint32_t flagId) const
{
    const auto& byId = flags.get<ById>();
    const auto it = byId.find(flagId);
    return it == byId.end() ? NoTime : it->time;
}

QString Timeline::getFlagName(std::uint32_t flagId) const
{
    const auto it = flagIdentities.find(flagId);
    return it == flagIdentities.end() ? QString() : it->second.userName;
}

void Timeline::setFlagName(std::uint32_t flagId, const QString& name)
{
    const auto it = flagIdentities.find(flagId);
    if (it != flagIdentities.end())
        it->second.setUserName(name);
}

std::map<std::uint32_t, QString> Timeline::getFlagNames() const
{
    std::map<std::uint32_t, QString> names;
    for (const auto& [flagId, identity] : flagIdentities)
        if (!identity.userName.isEmpty())
            names.emplace(flagId, identity.userName);
    return names;
}

std::uint32_t Timeline::getFlagUserNumber(std::uint32_t flagId) const
{
    const auto it = flagIdentities.find(flagId);
    return it == flagIdentities.end() ? 0 : it->second.userNumber;
}

bool Timeline::setFlagUserNumber(std::uint32_t flagId, std::uint32_t number)
{
    const auto it = flagIdentities.find(flagId);
    // The new number is checked before the old one is released, so a refusal leaves the flag with
    // the number it had.
    if (it == flagIdentities.end() || flags.get<ById>().count(flagId) == 0 || !flagNumbers.isFree(number))
        return false;
    flagNumbers.release(it->second.userNumber);
    flagNumbers.claim(number, true);
    it->second.userNumber = number;
    return true;
}

std::uint32_t Timeline::findFlagByUserNumber(std::uint32_t number) const
{
    for (const auto& [flagId, identity] : flagIdentities)
        if (identity.userNumber == number)
            return flagId;
    return NoId;
}

// ---- markers and waypoint sections ----

std::uint16_t Timeline::addWaypointSection(std::int32_t start, std::int32_t end, std::uint16_t sectionId,
                                           TimelineOperations& ops)
{
    if (sectionId == NewSection)
        sectionId = waypointSections.empty() ? 0 : static_cast<std::uint16_t>(waypointSections.rbegin()->first + 1);
    // If the id counted up above comes out as NewSection, the ids are used up and the section is
    // refused.
    if (sectionId == NewSection || waypointSections.count(sectionId) != 0)
        return NoSection;
    start = TimelineTime::roundDownToHundredth(start);
    end = TimelineTime::roundDownToHundredth(end);
    WaypointSection& section = waypointSections[sectionId];
    section.start = start;
    section.end = end;
    // A marker is placed only where no other marker stands, so a time point
    // never names a marker the marker set lacks.
    const std::uint32_t startCode = markerCode(sectionId, 0);
    const std::uint32_t endCode = markerCode(sectionId, SectionEndPoint);
    if (markers.insert(Mark{start, startCode}).second)
        setMarkerAt(start, startCode, ops);
    if (markers.insert(Mark{end, endCode}).second)
        setMarkerAt(end, endCode, ops);
    return sectionId;
}

// Hands out the time of each removed marker by its code, in the form restoreWaypointSection takes.
// The waypoint data is erased with the section, so a caller that means to restore it copies it
// with getWaypointSection first.
bool Timeline::removeWaypointSection(std::uint16_t sectionId, std::map<std::uint32_t, std::int32_t>& removedMarkers,
                                     TimelineOperations& ops)
{
    const auto section = waypointSections.find(sectionId);
    if (section == waypointSections.end())
        return false;
    std::vector<std::uint32_t> codes;
    for (const auto& [point, waypoint] : section->second.waypoints)
        codes.push_back(markerCode(sectionId, point));
    codes.push_back(markerCode(sectionId, 0));
    codes.push_back(markerCode(sectionId, SectionEndPoint));
    auto& byId = markers.get<ById>();
    for (std::uint32_t code : codes) {
        // A section can lack its start or end marker, because addWaypointSection skips one whose
        // time is already taken.
        const auto marker = byId.find(code);
        if (marker == byId.end())
            continue;
        removedMarkers[code] = marker->time;
        clearMarkerAt(marker->time, ops);
        byId.erase(marker);
    }
    waypointSections.erase(section);
    return true;
}

// Brings back a section from a copy and the marker times removeWaypointSection handed out. An id
// in use keeps its present section, and a marker whose time or code is taken is left out.
void Timeline::restoreWaypointSection(std::uint16_t sectionId, const WaypointSection& section,
                                      const std::map<std::uint32_t, std::int32_t>& markerMap, TimelineOperations& ops)
{
    waypointSections.emplace(sectionId, section);
    for (const auto& [code, time] : markerMap)
        if (markers.insert(Mark{time, code}).second)
            setMarkerAt(time, code, ops);
}

std::uint32_t Timeline::addWaypoint(std::uint8_t byteValue, std::int16_t value, std::int32_t time,
                                    std::uint16_t sectionId, std::uint16_t point, TimelineOperations& ops)
{
    const auto section = waypointSections.find(sectionId);
    if (section == waypointSections.end())
        return NoId;
    auto& waypoints = section->second.waypoints;
    // Numbering starts at 1 because point 0 is the section's start marker. After waypoints 1 and 5
    // the next is 6.
    if (point == NewWaypoint)
        point = waypoints.empty() ? 1 : static_cast<std::uint16_t>(waypoints.rbegin()->first + 1);
    time = TimelineTime::roundDownToHundredth(time);
    const std::uint32_t code = markerCode(sectionId, point);
    // Refused without a change when the time or the code already has a marker.
    if (point == 0 || point == SectionEndPoint || markers.get<ByTime>().count(time) != 0
        || markers.get<ById>().count(code) != 0)
        return NoId;
    waypoints.emplace(point, WaypointSection::Waypoint{byteValue, value});
    markers.insert(Mark{time, code});
    setMarkerAt(time, code, ops);
    return code;
}

bool Timeline::removeWaypoint(std::uint32_t code, TimelineOperations& ops)
{
    auto& byId = markers.get<ById>();
    const auto marker = byId.find(code);
    if (marker == byId.end())
        return false;
    clearMarkerAt(marker->time, ops);
    byId.erase(marker);
    // The waypoint's byte and value live in the section, not in the marker; left behind, they
    // would still count in isWaypointValueUsed.
    const auto section = waypointSections.find(sectionOf(code));
    if (section != waypointSections.end())
        section->second.waypoints.erase(pointOf(code));
    return true;
}

bool Timeline::moveMarker(std::uint32_t code, std::int32_t time, TimelineOperations& ops)
{
    auto& byId = markers.get<ById>();
    const auto marker = byId.find(code);
    if (marker == byId.end())
        return false;
    time = TimelineTime::roundDownToHundredth(time);
    if (markers.get<ByTime>().count(time) != 0)
        return false;
    clearMarkerAt(marker->time, ops);
    byId.replace(marker, Mark{time, code});
    setMarkerAt(time, code, ops);
    // The section holds its own copy of its start and end, which getSectionAt and
    // getMarkerMoveRange read, so it must follow the marker. A waypoint's time stands in the
    // marker set alone.
    const auto section = waypointSections.find(sectionOf(code));
    if (section != waypointSections.end()) {
        if (pointOf(code) == 0)
            section->second.start = time;
        else if (pointOf(code) == SectionEndPoint)
            section->second.end = time;
    }
    return true;
}

std::uint32_t Timeline::getMarkerAt(std::int32_t time) const
{
    const auto& byTime = markers.get<ByTime>();
    const auto it = byTime.find(time);
    return it == byTime.end() ? NoId : it->id;
}

std::int32_t Timeline::getMarkerTime(std::uint32_t code) const
{
    const auto& byId = markers.get<ById>();
    const auto it = byId.find(code);
    return it == byId.end() ? NoTime : it->time;
}

std::uint16_t Timeline::getSectionAt(std::int32_t time) const
{
    for (const auto& [sectionId, section] : waypointSections)
        if (section.start < time && time < section.end)
            return sectionId;
    return NoSection;
}

bool Timeline::rangeTouchesSection(std::int32_t from, std::int32_t to) const
{
    const auto& byTime = markers.get<ByTime>();
    const auto it = byTime.lower_bound(from);
    if (it == byTime.end())
        return false;
    // A waypoint or end marker as the first marker at or after from means that its section began
    // earlier, so the range touches it. A start marker counts only if it lies within the range.
    // With a section from 1000 to 5000, the range 2000 to 3000 gives true and 0 to 500 gives
    // false.
    if (pointOf(it->id) != 0)
        return true;
    return it->time <= to;
}

bool Timeline::getMarkerMoveRange(std::uint32_t code, std::int32_t& lowest, std::int32_t& highest) const
{
    const std::uint16_t point = pointOf(code);
    // A start or end marker may move between its direct neighbours in time, whatever section they
    // belong to, so it passes neither a waypoint nor another section. With neighbours at 1000 and
    // 5000 the range is 1010 to 4990.
    if (point == 0 || point == SectionEndPoint) {
        const auto& byId = markers.get<ById>();
        const auto marker = byId.find(code);
        if (marker == byId.end())
            return false;
        const auto& byTime = markers.get<ByTime>();
        const auto at = markers.project<ByTime>(marker);
        lowest = at == byTime.begin() ? 0 : std::prev(at)->time + 10;
        const auto after = std::next(at);
        highest = after == byTime.end() ? properties.getLength() : after->time - 10;
        return true;
    }
    const auto section = waypointSections.find(sectionOf(code));
    if (section != waypointSections.end()) {
        // A waypoint is held only by the ends of its section and may pass other waypoints;
        // moveMarker refuses a time that is already taken.
        lowest = section->second.start + 10;
        highest = section->second.end - 10;
    }
    return true;
}

void Timeline::getFreeRangeAround(std::int32_t time, std::int32_t& lowest, std::int32_t& highest) const
{
    lowest = 0;
    highest = properties.getLength();
    // Going up in time, lowest is raised past each marker until the first one after time sets
    // highest: with markers at 1000 and 3000, time 1500 gives 1010 to 2990. A marker exactly at
    // time counts as an earlier one.
    for (const Mark& marker : markers.get<ByTime>()) {
        if (marker.time > time) {
            highest = marker.time - 10;
            break;
        }
        lowest = marker.time + 10;
    }
}

bool Timeline::isWaypointValueUsed(std::uint8_t byteValue, std::int16_t value) const
{
    for (const auto& [sectionId, section] : waypointSections)
        for (const auto& [point, waypoint] : section.waypoints)
            if (waypoint.byteValue == byteValue && waypoint.value == value)
                return true;
    return false;
}

void Timeline::replaceMarkers(const Timeline& other, TimelineOperations& ops)
{
    // The old time points have to be cleared while the old markers can still be listed.
    for (const Mark& marker : markers.get<ByTime>())
        clearMarkerAt(marker.time, ops);
    // With the timeline itself as the source there is nothing to copy, but its time points are
    // still cleared and set again.
    if (&other != this) {
        markers = other.markers;
        waypointSections = other.waypointSections;
    }
    for (const Mark& marker : markers.get<ByTime>())
        setMarkerAt(marker.time, marker.id, ops);
}

bool Timeline::getWaypointSection(std::uint16_t sectionId, WaypointSection& section) const
{
    const auto it = waypointSections.find(sectionId);
    if (it == waypointSections.end())
        return false;
    section = it->second;
    return true;
}

std::uint8_t Timeline::getWaypointByte(std::uint32_t code) const
{
    const auto section = waypointSections.find(sectionOf(code));
    // 255 reports a missing waypoint, but it is also the byte a new Waypoint starts with, so the
    // result alone cannot tell the two apart.
    if (section == waypointSections.end())
        return 255;
    const auto waypoint = section->second.waypoints.find(pointOf(code));
    return waypoint == section->second.waypoints.end() ? 255 : waypoint->second.byteValue;
}

void Timeline::setWaypointByte(std::uint32_t code, std::uint8_t value)
{
    const auto section = waypointSections.find(sectionOf(code));
    if (section == waypointSections.end())
        return;
    const auto waypoint = section->second.waypoints.find(pointOf(code));
    if (waypoint != section->second.waypoints.end())
        waypoint->second.byteValue = value;
}

std::int16_t Timeline::getWaypointValue(std::uint32_t code) const
{
    const auto section = waypointSections.find(sectionOf(code));
    if (section == waypointSections.end())
        return 32767;
    const auto waypoint = section->second.waypoints.find(pointOf(code));
    return waypoint == section->second.waypoints.end() ? 32767 : waypoint->second.value;
}

void Timeline::setWaypointValue(std::uint32_t code, std::int16_t value)
{
    const auto section = waypointSections.find(sectionOf(code));
    if (section == waypointSections.end())
        return;
    const auto waypoint = section->second.waypoints.find(pointOf(code));
    if (waypoint != section->second.waypoints.end())
        waypoint->second.value = value;
}

// ---- loop region ----

void Timeline::setLoopRegion(std::int32_t a, std::int32_t b, TimelineOperations& ops)
{
    const AbLoopRegion old = loopRegion;
    loopRegion.a = a;
    loopRegion.b = b;
    // The loop target sits on the time point of the region's end, under the rounded time. When b
    // changes, the old target has to go, or that point would keep it: for an old b of 1234 the
    // point at 1230 is cleared.
    if (old.b != NoTime && old.b != b) {
        const std::int32_t oldAt = TimelineTime::roundDownToHundredth(old.b);
        const auto point = sequence.find(oldAt);
        if (point != sequence.end()) {
            point->second.loopTarget = NoTime;
            // This may remove the point, so the iterator is not used afterwards; the key is made
            // from oldAt.
            erasePointIfEmpty(point);
            addTimeKey(ops, oldAt);
        }
    }
    applyLoopTarget(ops);
}

// ---- rows ----

std::int32_t Timeline::appendRow()
{
    // Counts on from the last entry, not from the number of rows, so gaps left by removed rows
    // stay. At MaxRows nothing is added and the result is -1.
    const std::uint32_t row = rows.empty() ? 0 : rows.back() + 1;
    if (row >= MaxRows)
        return -1;
    rows.push_back(row);
    return static_cast<std::int32_t>(row);
}

void Timeline::insertRowBeforeLast(std::uint32_t row)
{
    if (rows.empty())
        return;
    // The last entry stays last, so appendRow still counts on from it.
    rows.insert(rows.end() - 1, row);
}

void Timeline::removeRow(std::uint32_t row)
{
    const auto it = std::find(rows.begin(), rows.end(), row);
    if (it != rows.end())
        rows.erase(it);
}
