/*
 * Streams a timeline, reports on its elements and hands out the slots of its dynamic texts. save
 * writes one layout; load reads that and older ones by testing the stream's version, and derives
 * the bookkeeping: textElements and freeTextIds come from the loaded elements, flagNumbers from
 * the numbers of the flags. Elements are numbered afresh on loading, which is why names are saved
 * by position. The time getters reach their element through getFragment, which throws when the id
 * is unknown.
 */
#include "model/programming/timeline.h"

#include "model/core/dali_fade_time.h"
#include "model/programming/dali_colour_parameters.h"
#include "model/programming/dali_colour_temperature_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/dali_scene_parameters.h"
#include "model/programming/text_parameters.h"
#include "model/programming/timeline_time.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "pellin_core/diagnostics.h"

#include <stdexcept>

namespace {

constexpr std::uint32_t TagLoopRegion = AbLoopRegion::_getClassTag();

} // namespace

Timeline::Timeline()
{
    // A set bit marks a free slot, so a new timeline starts with all of them available.
    freeTextIds.set();
    baseLook.setFadeTime(0);
}

std::uint16_t Timeline::elementTextId(const TimelineEl& element)
{
    const auto* text = element.parametersAs<TextParameters>();
    return text ? text->textId : NoTextId;
}

void Timeline::setElementTextId(TimelineEl& element, std::uint16_t textId)
{
    if (auto* text = element.parametersAs<TextParameters>())
        text->textId = textId;
}

// DALI elements count only on request; setFadeTime asks for them because it has just changed their
// fade as well.
bool Timeline::baseLookHasContent(bool withDali) const
{
    return !baseLook.elements.empty() || !baseLook.releases.empty() || !baseLook.fragments.empty()
           || (withDali && !baseLook.daliElements.empty());
}

// ---- stream ----

void Timeline::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userObjectId);
    out << playbackValue;
    Archive::writeRecord(out, properties);
    Archive::writeRecord(out, options);
    out << timelineFlag;
    Archive::writeRecord(out, baseLook);

    out << elements.size();
    // Loading numbers the elements from 0 in stored order, so names are written
    // under those numbers: a name stays with its element also when ids had gaps.
    std::map<std::uint32_t, QString> storedNames;
    // With the ids 0, 2 and 5 in use, the name of element 5 is written under 2, the id it gets on
    // loading. The position also advances for elements without a name.
    std::uint32_t position = 0;
    for (const TimelineFragment& fragment : elements) {
        Archive::writeRecord(out, fragment);
        const auto name = elementNames.find(fragment.getId());
        if (name != elementNames.end())
            storedNames.emplace(position, name->second);
        ++position;
    }
    Archive::writeStringMap(out, storedNames);

    out << static_cast<std::uint32_t>(flags.size());
    for (const Mark& flag : flags.get<ByTime>())
        out << flag.time << flag.id;
    // Identities are a list of their own with its own count, joined to the flags by id and not by
    // position.
    out << static_cast<std::uint32_t>(flagIdentities.size());
    for (const auto& [flagId, identity] : flagIdentities) {
        out << flagId;
        Archive::writeRecord(out, identity);
    }
    out << static_cast<std::uint32_t>(markers.size());
    for (const Mark& marker : markers.get<ByTime>())
        out << marker.time << marker.id;

    out.beginTag(Archive::TagMap, true);
    out << static_cast<std::uint32_t>(waypointSections.size());
    for (const auto& [sectionId, section] : waypointSections) {
        out << sectionId;
        Archive::writeRecord(out, section);
    }
    out.endTag(Archive::TagMap);
    Archive::writeRecord(out, loopRegion);
    Archive::writeVector(out, rows);
}

void Timeline::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v < 300) {
        QString name;
        std::uint16_t number = 0;
        in >> name >> number;
        userObjectId = UserObjectId(number, name);
    } else {
        Archive::readRecord(in, userObjectId);
    }
    if (v >= 11)
        in >> playbackValue;
    Archive::readRecord(in, properties);
    Archive::readRecord(in, options);
    in >> timelineFlag;
    // Older data has no base look; baseLook then keeps what it held, apart from the fade time that
    // a lone element may supply further down.
    if (v >= 688)
        Archive::readRecord(in, baseLook);

    // Slots must all be free again before the element loop, which claims those that the loaded
    // texts name.
    freeTextIds.set();
    textElements.clear();
    sequence.clear();
    elements = Elements(ElementSlotStep, MaxElements, ElementSlotStep);
    // Tag 196, four times, tag 193, frame array id and value: 28 bytes at least.
    const std::uint32_t elementCount = in.readCount(28);
    for (std::uint32_t i = 0; i < elementCount; ++i) {
        auto fragment = std::make_unique<TimelineFragment>();
        Archive::readRecord(in, *fragment);
        // The collection was made anew above, so ids follow the stored order from 0, matching the
        // keys of the names read later. A negative result means that the element was not taken.
        const int id = elements.insert(fragment, -1);
        if (id < 0)
            throw std::runtime_error("Error reading from file");
        const TimelineEl& element = elements.at(static_cast<std::uint32_t>(id)).getTimelineEl();
        // A text slot beyond the slots a timeline has is left unclaimed.
        const std::uint16_t textId = element.getType() == TimelineElText ? elementTextId(element) : NoTextId;
        if (textId < TextSlots) {
            // If two text elements name the same slot, the later one becomes its owner.
            textElements[textId] = static_cast<std::uint32_t>(id);
            freeTextIds.reset(textId);
        }
    }
    // The element's fade is in milliseconds and the look's in hundredths of a second, so 1500
    // becomes 150. With no element or with several, the look's fade time is left alone.
    if (v <= 687 && elements.size() == 1)
        baseLook.setFadeTime(elements.begin()->getFade() / 10);

    elementNames.clear();
    if (v >= 607)
        Archive::readStringMap(in, elementNames);

    flags.clear();
    flagIdentities.clear();
    flagNumbers = FreeUserNumbers(MaxFlags);
    const std::uint32_t flagCount = in.readCount(8);
    for (std::uint32_t i = 0; i < flagCount; ++i) {
        Mark flag{0, 0};
        in >> flag.time >> flag.id;
        flags.insert(flag);
    }
    if (v < 758) {
        const std::uint32_t nameCount = in.readCount(8);
        for (std::uint32_t i = 0; i < nameCount; ++i) {
            std::uint32_t flagId = 0;
            QString name;
            in >> flagId >> name;
            flagIdentities[flagId] = UserObjectId(0, name);
        }
        if (flags.size() >= MaxFlags)
            throw std::runtime_error("Cannot open the project: a timeline exceeds the maximum allowed number of "
                                     "flags. Please contact support if you need to continue using this project.");
        // Names from before version 758 come without numbers, so flags are numbered in time order:
        // flags at 500, 2000 and 9000 get 1, 2 and 3. The lookup by flag id also creates an
        // identity for a flag that had no name.
        std::uint32_t number = 1;
        for (const Mark& flag : flags.get<ByTime>()) {
            flagIdentities[flag.id].userNumber = number;
            flagNumbers.claim(number, true);
            ++number;
        }
    } else {
        const std::uint32_t identityCount = in.readCount(8);
        for (std::uint32_t i = 0; i < identityCount; ++i) {
            std::uint32_t flagId = 0;
            in >> flagId;
            UserObjectId identity;
            Archive::readRecord(in, identity);
            flagIdentities[flagId] = identity;
            flagNumbers.claim(identity.userNumber, true);
        }
    }

    // These are reset outside the version tests, so data too old to hold them leaves them empty
    // instead of keeping earlier contents.
    markers.clear();
    waypointSections.clear();
    loopRegion = AbLoopRegion();
    if (v >= 120) {
        const std::uint32_t markerCount = in.readCount(8);
        for (std::uint32_t i = 0; i < markerCount; ++i) {
            Mark marker{0, 0};
            in >> marker.time >> marker.id;
            markers.insert(marker);
        }
        in.beginTag(Archive::TagMap);
        // Id, tag 332, start, end, tag 8 and count: 18 bytes at least.
        const std::uint32_t sectionCount = in.readCount(18);
        for (std::uint32_t i = 0; i < sectionCount; ++i) {
            std::uint16_t sectionId = 0;
            in >> sectionId;
            Archive::readRecord(in, waypointSections[sectionId]);
        }
        in.endTag(Archive::TagMap);
        if (v >= 538) {
            in.beginTag(TagLoopRegion);
            loopRegion.load(in);
            in.endTag(TagLoopRegion);
        }
    }
    // The pairs are dropped; reading them brings the stream to what follows, which for versions 27
    // to 38 is the row list.
    if (v <= 38) {
        in.beginTag(Archive::TagMap);
        const std::uint32_t count = in.readCount(6);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint16_t key = 0;
            std::uint32_t value = 0;
            in >> key >> value;
        }
        in.endTag(Archive::TagMap);
    }

    rows.clear();
    if (v < 27) {
        // Older timelines kept no row list: scene elements name their row in a kind-5 key.
        std::set<std::uint32_t> sceneRows;
        for (const TimelineFragment& fragment : elements) {
            const TimelineEl& element = fragment.getTimelineEl();
            if (element.getType() == TimelineElScene && !element.linkedRows.empty()
                && element.linkedRows.begin()->getKind() == 5)
                sceneRows.insert(element.linkedRows.begin()->getObjectId());
        }
        // The set removes duplicates and sorts: scenes that name rows 4, 1 and 4 give the list 1,
        // 4.
        rows.assign(sceneRows.begin(), sceneRows.end());
        // The check comes before appendRow, which edits the rows and so relies on the limit. This
        // branch calls appendRow even when scenes named rows; the newer form does so only for an
        // empty list.
        checkStoredRows();
        appendRow();
        return;
    }
    Archive::readVector(in, rows);
    checkStoredRows();
    if (rows.empty())
        appendRow();
}

// Every row editing operation relies on rows staying below the limit, so a file
// naming a row beyond it is refused rather than opened into a broken timeline.
void Timeline::checkStoredRows() const
{
    for (const std::uint32_t row : rows) {
        // Row numbers count from 0, so MaxRows - 1 is the highest one accepted.
        if (row >= MaxRows)
            throw std::runtime_error("Error reading from file");
    }
}

// ---- elements ----

const TimelineFragment& Timeline::getFragment(std::uint32_t id) const
{
    const TimelineFragment* fragment = elements.find(id);
    if (!fragment)
        throw std::runtime_error("element doesn't exist");
    return *fragment;
}

TimelineFragment& Timeline::getFragment(std::uint32_t id)
{
    TimelineFragment* fragment = elements.find(id);
    if (!fragment)
        throw std::runtime_error("element doesn't exist");
    return *fragment;
}

std::uint64_t Timeline::getElementTimeRange(std::uint32_t id) const
{
    const TimelineFragment& fragment = getFragment(id);
    // The end fills the upper 32 bits and the start the lower: 1000 to 3000 gives 3000 * 2^32 +
    // 1000. Without the inner cast to 32 unsigned bits, a negative start would extend its sign
    // over the end.
    return (std::uint64_t(static_cast<std::uint32_t>(fragment.getEnd())) << 32)
           | static_cast<std::uint32_t>(fragment.getStart());
}

std::uint32_t Timeline::getElementFrameArrayId(std::uint32_t id) const
{
    return static_cast<std::uint32_t>(getFragment(id).getFrameArrayId());
}

std::int32_t Timeline::getFragmentFadeTime(std::uint32_t id) const
{
    return getFragment(id).getFade();
}

std::int32_t Timeline::getFragmentReleaseTime(std::uint32_t id) const
{
    return getFragment(id).getRelease();
}

// Returns milliseconds, the release in the upper 32 bits and the fade in the lower. The four DALI
// kinds listed keep a fade code in their parameters instead; it is converted, and their release
// half is 0.
std::uint64_t Timeline::getElementFadeTime(std::uint32_t id) const
{
    const TimelineFragment& fragment = getFragment(id);
    const TimelineEl& element = fragment.getTimelineEl();
    std::int32_t code = -1;
    switch (element.getType()) {
    case TimelineElDaliSetLevel:
        if (const auto* record = element.parametersAs<DaliLevelParameters>())
            code = record->fadeCode;
        break;
    case TimelineElDaliRecallScene:
        if (const auto* record = element.parametersAs<DaliSceneParameters>())
            code = record->fadeCode;
        break;
    case TimelineElDaliSetRgbColour:
        if (const auto* record = element.parametersAs<DaliColourParameters>())
            code = record->fadeCode;
        break;
    case TimelineElDaliSetColourTemperature:
        if (const auto* record = element.parametersAs<DaliColourTemperatureParameters>())
            code = record->fadeCode;
        break;
    default:
        return (std::uint64_t(static_cast<std::uint32_t>(fragment.getRelease())) << 32)
               | static_cast<std::uint32_t>(fragment.getFade());
    }
    // The code is still -1 when the element lacks the parameter record that its type calls for.
    if (code < 0)
        return 0;
    const float seconds = Dali::fadeTimeSeconds(static_cast<std::uint32_t>(code));
    // A fade of 2 seconds returns 2000; a fraction of a millisecond is cut off.
    return static_cast<std::uint32_t>(seconds * 1000.0f);
}

QString Timeline::getElementName(std::uint32_t id) const
{
    const auto it = elementNames.find(id);
    return it == elementNames.end() ? QString() : it->second;
}

void Timeline::setElementName(std::uint32_t id, const QString& name)
{
    // The id is not checked, so a name can be set for an element that does not exist; save writes
    // only names whose id belongs to an element.
    elementNames[id] = name;
}

// ---- settings ----

void Timeline::setLength(std::int32_t ms)
{
    // Rounding comes before the limits, so a length outside them ends exactly on MinLength or
    // MaxLength.
    const std::int32_t rounded = TimelineTime::roundDownToHundredth(ms);
    properties.length = rounded <= MinLength ? MinLength : (rounded > MaxLength ? MaxLength : rounded);
}

std::uint32_t Timeline::getFadeTime() const
{
    // The look counts in hundredths of a second: 150 is returned as 1500 ms.
    return static_cast<std::uint32_t>(baseLook.getFadeTime()) * 10;
}

// ms is a reference, so the caller sees the 0 that replaces a time above MaxLength. The loss of
// the last digit is not passed back: 1237 is stored as 123, and getFadeTime then returns 1230.
void Timeline::setFadeTime(std::int32_t& ms, TimelineOperations& ops)
{
    if (ms > MaxLength)
        ms = 0;
    const std::int32_t hundredths = ms / 10;
    // Going from 1230 to 1237 stays within the same hundredth and ends here, with no skew applied
    // and no time key added.
    if (baseLook.getFadeTime() == hundredths)
        return;
    baseLook.setFadeTime(hundredths);
    baseLook.applySkew();
    // DALI elements hold a fade code rather than a time, so the new time is converted for each of
    // them.
    for (auto& [key, daliElement] : baseLook.daliElements)
        daliElement.setFadeTime(Dali::fadeTimeCode(static_cast<std::uint32_t>(hundredths)));
    if (baseLookHasContent(true))
        addTimeKey(ops, 0);
}

// bit is a mask and not a position: 4 changes the third bit, and a mask with several bits changes
// them together.
void Timeline::setOptionBit(std::uint32_t bit, bool on)
{
    if (on)
        options.optionFlags |= bit;
    else
        options.optionFlags &= ~bit;
}

std::uint32_t Timeline::getFrameRate() const
{
    // A result of 0 means that the source bus lies outside 100-111 and there is no frame rate, so
    // test for it before dividing. Inside that range, any format other than 0 and 1 counts as 30.
    if (options.sourceBus < 100 || options.sourceBus > 111)
        return 0;
    if (properties.timecodeFormat == 0)
        return 24;
    return properties.timecodeFormat == 1 ? 25 : 30;
}

std::int32_t Timeline::getContentEnd() const
{
    // The map is ordered by its keys, so the last one is the latest time; getContentEndOrDefault
    // differs only in giving 1000 for an empty sequence.
    return sequence.empty() ? 0 : sequence.rbegin()->first;
}

std::int32_t Timeline::getContentEndOrDefault() const
{
    return sequence.empty() ? 1000 : sequence.rbegin()->first;
}

// ---- dynamic-text slots ----

std::uint16_t Timeline::allocateTextId(std::uint32_t owner)
{
    // The lowest free slot wins: with 0 and 2 taken, the next owner gets 1. The element's own
    // record is not touched here; setElementTextId writes the slot there. When all slots are
    // taken, the result is NoTextId.
    for (std::uint16_t slot = 0; slot < TextSlots; ++slot) {
        if (freeTextIds.test(slot)) {
            freeTextIds.reset(slot);
            textElements[slot] = owner;
            return slot;
        }
    }
    return NoTextId;
}

void Timeline::releaseTextId(std::uint16_t textId)
{
    // Only the bit needs the range test; erasing a key that is absent does nothing, so a slot
    // without an owner can be released too.
    if (textId < TextSlots)
        freeTextIds.set(textId);
    textElements.erase(textId);
}

std::uint32_t Timeline::getTextElementOwner(std::uint16_t textId) const
{
    const auto it = textElements.find(textId);
    return it == textElements.end() ? NoId : it->second;
}

// Gives milliseconds counted from midnight. The base is 06:00 or 18:00, and kinds 3 to 6 move it
// 24 or 48 minutes, earlier in the morning and later in the evening. Kind 4 with an offset of 10
// gives 34 minutes after 18:00, which is 66840000. Kind 2 and unknown kinds use the offset alone.
std::int32_t nominalTimeOfDay(std::uint8_t kind, std::int32_t offsetMinutes)
{
    constexpr std::int32_t Morning = 21600000;
    constexpr std::int32_t Evening = 64800000;
    std::int32_t base = 0;
    std::int32_t shift = 0;
    switch (kind) {
    case 0: base = Morning; break;
    case 1: base = Evening; break;
    case 2: break;
    case 3: base = Morning; shift = -24; break;
    case 4: base = Evening; shift = 24; break;
    case 5: base = Morning; shift = -48; break;
    case 6: base = Evening; shift = 48; break;
    default: return static_cast<std::int32_t>(std::int64_t(offsetMinutes) * 60000);
    }
    // The 64-bit product cannot overflow before it is narrowed. The result is not wrapped into one
    // day: kind 5 with an offset of -400 gives -5280000, a time before midnight.
    return static_cast<std::int32_t>((std::int64_t(offsetMinutes) + shift) * 60000 + base);
}
