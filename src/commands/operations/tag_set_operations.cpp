/*
 * Builds a complete tag set inside the caller's edit: it checks the kind, makes the set with its
 * number and colour, stores it, then makes and inserts its tags. The stored set goes to the usage
 * tracker and the interaction property library, and its tags to the tracker. The schedule is built
 * last, when the set and tags it reads are in place. Objects are handed on by archive id, so each
 * step looks them up again.
 */
#include "commands/operations/tag_set_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "interactions/interaction_property_library.h"
#include "model/core/opening_times_tag_set.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "operations/schedule_builder.h"
#include "operations/tag_operations.h"

#include <QTime>

#include <algorithm>
#include <memory>
#include <vector>

namespace VeskoOperations {

namespace {

// The tags of a rotary-dial set: the run position first, then one per
// program position, as many as a set may hold.
std::vector<std::unique_ptr<Tag>> rotaryDialTags(const RotaryDialNames& names)
{
    std::vector<std::unique_ptr<Tag>> tags;
    auto first = std::make_unique<Tag>();
    first->setUserName(names.runPosition);
    first->setUserNumber(1);
    tags.push_back(std::move(first));
    // One place of the set is kept for the run position, so the program positions may fill only
    // the rest; a negative count gives none.
    const int limit = int(TarnelOperations::maxTagsInTagSet(TagSet::RotaryDial)) - 1;
    const int count = std::clamp(names.positionCount, 0, limit);
    for (int i = 0; i < count; ++i) {
        auto tag = std::make_unique<Tag>();
        tag->setUserName(names.positionName ? names.positionName(unsigned(i)) : QString());
        // Number 1 belongs to the run position, so program position 0 gets number 2, position 1
        // gets 3 and so on.
        tag->setUserNumber(std::uint32_t(i + 2));
        tags.push_back(std::move(tag));
    }
    return tags;
}

void addWorkingWeekPeriods(OpeningTimesTagSet& tagSet)
{
    // Each period opens and closes on the same day, which gives five separate periods from 9:00 to
    // 17:00 and leaves days outside 1 to 5 without one.
    for (std::uint8_t day = 1; day <= 5; ++day)
        tagSet.addOpenPeriod(day, QTime(9, 0), day, QTime(17, 0));
}

} // namespace

bool isReadyMadeTagSetKind(std::uint8_t type)
{
    switch (type) {
    case TagSet::Occupancy:
    case TagSet::DayNight:
    case TagSet::TwentyFourHourRhythm:
    case TagSet::TypeOfDay:
    case TagSet::OpeningTimes:
    case TagSet::Emergency:
    case TagSet::Season:
    case TagSet::RotaryDial:
    case TagSet::Custom: return true;
    default: return false;
    }
}

std::uint32_t nextTagSetColour()
{
    std::array<std::uint64_t, TagSetColours.size()> uses{};
    auto it = Archive::ObjectIterator<TagSet>::begin(0, true);
    while (it.next()) {
        const auto at = std::find(TagSetColours.begin(), TagSetColours.end(), it->getColour());
        if (at != TagSetColours.end())
            ++uses[std::size_t(at - TagSetColours.begin())];
    }
    // The first of equal minimums wins, so ties go to the colour offered earlier: counts of 1, 0,
    // 0 pick the second colour.
    const auto fewest = std::min_element(uses.begin(), uses.end());
    return TagSetColours[std::size_t(fewest - uses.begin())];
}

std::optional<std::uint32_t> createTagSet(std::uint8_t type, const RotaryDialNames& rotaryDial)
{
    if (!isReadyMadeTagSetKind(type))
        return std::nullopt;
    std::shared_ptr<TagSet> made(TagSetBuilder::makeTagSet(type));
    if (!made)
        return std::nullopt;
    made->setUserNumber(UsageTracker::peekUserNumber(TagSet::_getArrayId()));
    // Chosen before the set is added, so the new set does not count towards its own choice.
    made->setColour(nextTagSetColour());
    if (auto* opening = dynamic_cast<OpeningTimesTagSet*>(made.get()))
        addWorkingWeekPeriods(*opening);
    Archive::ObjectId setObject = Archive::INVALID_OBJECT;
    Archive::addObject(TagSet::_getArrayId(), setObject, Archive::PointerBase(made));
    const auto setId = std::uint32_t(setObject);

    std::vector<std::unique_ptr<Tag>> tags =
        type == TagSet::RotaryDial ? rotaryDialTags(rotaryDial) : TagSetBuilder::makeTags(type, 2);
    std::vector<std::uint32_t> tagIds;
    for (std::unique_ptr<Tag>& tag : tags) {
        Archive::ObjectId tagObject = Archive::INVALID_OBJECT;
        Archive::addObject(Tag::_getArrayId(), tagObject, Archive::PointerBase(std::shared_ptr<Tag>(std::move(tag))));
        tagIds.push_back(std::uint32_t(tagObject));
        // The tag is stored first because the set refers to it by the id that storing gives. The
        // set is opened for editing anew for every tag.
        Archive::editObject<TagSet>(setId)->insertTag(tagIds.back());
    }

    // By now the set holds all its tags; it is registered ahead of them.
    UsageTracker::addTagSet(*Archive::findCommittedObject<TagSet>(setId));
    if (const auto library = Archive::editObject<InteractionPropertyLibrary>(InteractionPropertyLibrary::SingletonId))
        library->addTagSet(setId);
    for (const std::uint32_t tagId : tagIds)
        UsageTracker::addTag(*Archive::findCommittedObject<Tag>(tagId), setId);

    ScheduleBuilder().addTagSet(setId);
    return setId;
}

} // namespace VeskoOperations
