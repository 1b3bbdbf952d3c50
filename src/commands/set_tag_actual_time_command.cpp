/*
 * Cuts a millisecond count down to a whole-minute clock time, once for the check and once for the
 * change, so both work with the same value.
 */
#include "commands/set_tag_actual_time_command.h"

#include "archive/typed_access.h"
#include "model/core/astro_or_actual_time_tag.h"

#include <QCoreApplication>

namespace {

// 45,296,789 ms is 12:34:56.789 and comes out as 12:34.
QTime clockTime(std::int64_t milliseconds)
{
    // This also keeps the cast to int below from losing bits. A count out of range gives a null
    // QTime, which isValid turns down.
    if (milliseconds < 0 || milliseconds >= 86400000)
        return {};
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(milliseconds));
    return QTime(time.hour(), time.minute());
}

} // namespace

SetTagActualTimeCommand::SetTagActualTimeCommand(std::uint32_t tagId, std::int64_t millisecondsSinceMidnight,
                                                 const CommandServices& services, QUndoCommand* parent)
    : TagTimeCommand(QCoreApplication::translate("SetTagActualTimeCommand", "Set actual time of tag"), tagId,
                     services, parent)
    , m_milliseconds(millisecondsSinceMidnight)
{
}

bool SetTagActualTimeCommand::isValid() const
{
    const auto tag = Archive::findObject<AstroOrActualTimeTag>(tagId());
    const QTime time = clockTime(m_milliseconds);
    return tag && time.isValid() && tag->getActualTime() != time;
}

void SetTagActualTimeCommand::change()
{
    if (const auto tag = Archive::editObject<AstroOrActualTimeTag>(tagId()))
        tag->setActualTime(clockTime(m_milliseconds));
}
