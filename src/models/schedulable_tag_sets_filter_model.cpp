/*
 * Filters a two-level tree of tag sets and their tags. A set row is judged by acceptsTagSet alone;
 * a tag row must pass the default-tag rule and then its set's own test, so a tag is not accepted
 * when its set is refused.
 */
#include "models/schedulable_tag_sets_filter_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"

namespace {

Archive::ConstObjectPtr<TagSet> tagSetOf(const QModelIndex& index)
{
    return Archive::findObject<TagSet>(Archive::ObjectId(index.data(TagModel::ObjectIdRole).toUInt()));
}

bool isClockDrivenKind(std::uint8_t type)
{
    switch (type) {
    case TagSet::DayNight:
    case TagSet::TwentyFourHourRhythm:
    case TagSet::TypeOfDay:
    case TagSet::OpeningTimes:
    case TagSet::Season: return true;
    default: return false;
    }
}

} // namespace

SchedulableTagSetsFilterModel::SchedulableTagSetsFilterModel(QObject* parent)
    : TagProxyModel(TagSetChanges::Refilter, parent)
{
}

SchedulableTagSetsFilterModel::~SchedulableTagSetsFilterModel() = default;

bool SchedulableTagSetsFilterModel::hasScheduledNonDefaultTag(const TagSet& tagSet)
{
    const auto& tags = tagSet.getTagIds();
    // Starts at 1 to leave out the first tag by position: for the tags 4, 9, 12 only 9 and 12 are
    // looked up. A set with one tag or none gives false.
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (UsageTracker::getEventsForTag(tags[i]).any())
            return true;
    return false;
}

bool SchedulableTagSetsFilterModel::acceptsTagSet(const TagSet& tagSet) const
{
    // This refusal comes first and outranks the tests below: a Season set without a default tag
    // goes even when its tags are used by events.
    if (!acceptTagSetsWithoutDefaultTag && isClockDrivenKind(tagSet.getType()) && !tagSet.hasDefaultTag())
        return false;
    if (acceptScheduledTagSets && (tagSet.isCalendarEditable() || hasScheduledNonDefaultTag(tagSet)))
        return true;
    return tagSet.canCalendarEdit();
}

bool SchedulableTagSetsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!source.isValid())
        return false;
    switch (source.data(TagModel::ArrayRole).toInt()) {
    case 47: {
        const auto tagSet = tagSetOf(sourceParent);
        if (!tagSet)
            return false;
        // Where the set hides its default tag 4, tag 4 is dropped and tag 9 stays a candidate.
        const bool candidate = tagSet->isDefaultTagVisibleOnSchedule() ||
                               source.data(TagModel::ObjectIdRole).toUInt() != tagSet->getDefaultTagId();
        // Runs the same function on the parent row, which lands in case 46, so the recursion goes
        // one level deep.
        return candidate && filterAcceptsRow(sourceParent.row(), sourceParent.parent());
    }
    case 46: {
        const auto tagSet = tagSetOf(source);
        return tagSet && acceptsTagSet(*tagSet);
    }
    default: return false;
    }
}
