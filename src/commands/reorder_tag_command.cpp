#include "commands/reorder_tag_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "operations/tag_operations.h"

#include <QCoreApplication>

#include <algorithm>

ReorderTagCommand::ReorderTagCommand(std::uint32_t tagId, int newPosition, const CommandServices& services,
                                     QUndoCommand* parent)
    : UndoDataCommand(QCoreApplication::translate("ReorderTagCommand", "Reorder Tag"), services, parent)
    , m_tagId(tagId)
    , m_newPosition(newPosition)
{
}

bool ReorderTagCommand::isValid() const
{
    const auto tagSet = Archive::findObject<TagSet>(UsageTracker::getTagSetOfTag(m_tagId));
    if (!tagSet)
        return false;
    const auto& tags = tagSet->getTagIds();
    const int length = int(tags.size());
    m_oldPosition = int(std::find(tags.begin(), tags.end(), m_tagId) - tags.begin());
    // A tag its set does not list cannot move.
    return m_oldPosition < length && m_newPosition != m_oldPosition && m_newPosition >= 0 &&
           m_newPosition <= length;
}

void ReorderTagCommand::edit(TimelineBuilder::Operations&)
{
    TarnelOperations::reorderTag(UsageTracker::getTagSetOfTag(m_tagId), m_oldPosition, m_newPosition);
    if (m_newPosition == 0)
        TarnelOperations::deleteEventsOfTag(m_tagId);
}
