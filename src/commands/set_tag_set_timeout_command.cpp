/*
 * Tests the wanted timeout's range before looking up the tag set, and holds after each swap the
 * value the next one writes back.
 */
#include "commands/set_tag_set_timeout_command.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"

#include <QCoreApplication>

SetTagSetTimeoutCommand::SetTagSetTimeoutCommand(std::uint32_t tagSetId, std::int64_t seconds,
                                                 const CommandServices& services, QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("SetTagSetTimeoutCommand", "Set Tag Timeout"), services, parent)
    , m_tagSetId(tagSetId)
    , m_seconds(seconds)
{
}

bool SetTagSetTimeoutCommand::isValid() const
{
    // A negative timeout would wrap to years in the stored unsigned seconds.
    if (m_seconds < 0 || m_seconds > MaxSeconds)
        return false;
    const auto tagSet = Archive::findObject<TagSet>(m_tagSetId);
    return tagSet && tagSet->getTimeout().count() != m_seconds;
}

void SetTagSetTimeoutCommand::swap()
{
    const auto tagSet = Archive::editObject<TagSet>(m_tagSetId);
    if (!tagSet)
        return;
    // Taken before the write: with 60 stored and 30 held, 30 is written and 60 held, and the next
    // swap reverses that.
    const std::int64_t stored = tagSet->getTimeout().count();
    tagSet->setTimeout(std::chrono::seconds(m_seconds));
    m_seconds = stored;
}
