/*
 * Deletes a selection of tags that may span several sets and rebuilds the schedule of each set
 * touched. Both isValid and edit group the selection by set through tagsPerSet, so they judge the
 * same sets as long as the project has not changed between them. The work in edit is ordered: what
 * must be known about the old defaults is read first, then the tags go, then events are cleaned up
 * against the new defaults.
 */
#include "commands/delete_tags_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/schedule_builder.h"
#include "operations/tag_operations.h"

#include <QCoreApplication>

#include <map>

namespace {

// How many of the given tags each set holds; a tag that no longer exists
// or belongs to no set counts for none.
std::map<std::uint32_t, std::uint32_t> tagsPerSet(const Pellin::Bitvector& tagIds)
{
    std::map<std::uint32_t, std::uint32_t> counts;
    for (std::size_t id = tagIds.find_first(); id != Pellin::Bitvector::npos; id = tagIds.find_next(id)) {
        if (!Archive::findObject<Tag>(Archive::ObjectId(id)))
            continue;
        const std::uint32_t setId = UsageTracker::getTagSetOfTag(std::uint32_t(id));
        if (setId != UsageRecords::NoId)
            ++counts[setId];
    }
    return counts;
}

} // namespace

DeleteTagsCommand::DeleteTagsCommand(const Pellin::Bitvector& tagIds, const CommandServices& services,
                                     TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("DeleteTagSetCommand", "Delete Tags"), services, parent)
    , m_tagIds(tagIds)
    , m_messages(messages)
{
}

// Delegates for the shared setup, then replaces the plural title; isValid uses that title for its
// warning.
DeleteTagsCommand::DeleteTagsCommand(std::uint32_t tagId, const CommandServices& services,
                                     TarnelOperations::OperationMessages* messages, QUndoCommand* parent)
    : DeleteTagsCommand(Pellin::makeBitvector(std::size_t(tagId) + 1, tagId), services, messages, parent)
{
    setText(QCoreApplication::translate("DeleteTagSetCommand", "Delete Tag"));
}

// Stops at the first set, in id order, that would be left too small, and shows the warning from
// here, so a refusal is not silent when m_messages is set.
bool DeleteTagsCommand::isValid() const
{
    const std::map<std::uint32_t, std::uint32_t> counts = tagsPerSet(m_tagIds);
    if (counts.empty())
        return false;
    for (const auto& [setId, deleting] : counts) {
        const auto tagSet = Archive::findObject<TagSet>(setId);
        const std::uint32_t count = tagSet ? std::uint32_t(tagSet->getTagIds().size()) : 0;
        // Written as an addition because the counts are unsigned and a subtraction could wrap.
        // Deleting 3 of 5 tags passes (5 >= 5); deleting 3 of 4 is refused (4 < 5), as is a set
        // that cannot be found, whose count is 0.
        if (count >= deleting + 2)
            continue;
        if (m_messages) {
            TarnelOperations::OperationMessages::Message message;
            message.title = text();
            message.text = QCoreApplication::translate("DeleteTagSetCommand", "A tag set must keep at least two tags.");
            message.icon = TarnelOperations::OperationMessages::Icon::Warning;
            m_messages->show(message);
        }
        return false;
    }
    return true;
}

void DeleteTagsCommand::edit(TimelineBuilder::Operations&)
{
    const std::map<std::uint32_t, std::uint32_t> counts = tagsPerSet(m_tagIds);
    std::map<std::uint32_t, bool> defaultDeleted;
    for (const auto& [setId, deleting] : counts) {
        const auto tagSet = Archive::findCommittedObject<TagSet>(setId);
        // Recorded before any tag goes, since afterwards the set no longer names its old default.
        // The size test guards the bit test: a vector built for tag 3 has only 4 bits, so asking
        // it for bit 9 would run past its end.
        defaultDeleted[setId] = tagSet && tagSet->getDefaultTagId() != TagSet::NoTag &&
                                tagSet->getDefaultTagId() < m_tagIds.size() && m_tagIds.test(tagSet->getDefaultTagId());
    }
    for (std::size_t id = m_tagIds.find_first(); id != Pellin::Bitvector::npos; id = m_tagIds.find_next(id))
        TarnelOperations::deleteTag(std::uint32_t(id));
    TarnelOperations::removeTagsFromInteractions(m_tagIds);
    VeskoOperations::ScheduleBuilder schedule;
    for (const auto& [setId, deleted] : defaultDeleted) {
        // Looked up again, because the default read here must be the one that took over after the
        // deletions.
        const auto tagSet = Archive::findCommittedObject<TagSet>(setId);
        if (deleted && tagSet && tagSet->getDefaultTagId() != TagSet::NoTag)
            TarnelOperations::deleteEventsOfTag(tagSet->getDefaultTagId());
        schedule.addTagSet(setId);
    }
}
