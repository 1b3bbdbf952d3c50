#include "commands/set_day_in_day_of_week_tag_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/days_of_week_tag.h"

#include <QCoreApplication>

SetDayInDayOfWeekTagCommand::SetDayInDayOfWeekTagCommand(std::uint32_t tagId, std::uint8_t weekday, bool selected,
                                                         const CommandServices& services, QUndoCommand* parent)
    : TagTimeCommand(QCoreApplication::translate("SetDayInDayOfWeekTagCommand", "Set day"), tagId, services, parent)
    , m_weekday(weekday)
    , m_selected(selected)
{
}

bool SetDayInDayOfWeekTagCommand::isValid() const
{
    const auto tag = Archive::findObject<DaysOfWeekTag>(tagId());
    return tag && m_weekday <= 6 && tag->isDaySet(m_weekday) != m_selected;
}

void SetDayInDayOfWeekTagCommand::change()
{
    const auto tag = Archive::editObject<DaysOfWeekTag>(tagId());
    if (!tag)
        return;
    const std::uint32_t holder = UsageTracker::getDayOfWeekTag(m_weekday);
    tag->setDay(m_weekday, m_selected);
    std::uint32_t newHolder = m_selected ? tagId() : UsageRecords::NoId;
    if (holder != UsageRecords::NoId && holder != tagId()) {
        if (const auto previous = Archive::editObject<DaysOfWeekTag>(holder))
            previous->setDay(m_weekday, !m_selected);
        if (!m_selected)
            newHolder = holder;
    }
    UsageTracker::setDayOfWeekTag(newHolder, m_weekday);
}
