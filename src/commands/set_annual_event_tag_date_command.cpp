#include "commands/set_annual_event_tag_date_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/core/annual_event_tag.h"

#include <QCoreApplication>
#include <QDate>

SetAnnualEventTagDateCommand::SetAnnualEventTagDateCommand(std::uint32_t tagId, std::uint8_t day,
                                                           std::uint8_t monthFromZero, const CommandServices& services,
                                                           QUndoCommand* parent)
    : TagTimeCommand(QCoreApplication::translate("SetAnnualEventTagDateCommand", "Set annual event"), tagId, services,
                     parent)
    , m_day(day)
    , m_month(monthFromZero)
{
}

bool SetAnnualEventTagDateCommand::isValidDate(int day, int monthFromZero)
{
    // 2000 is a leap year: 29 February is a date.
    return QDate::isValid(2000, monthFromZero + 1, day);
}

bool SetAnnualEventTagDateCommand::isValid() const
{
    const auto tag = Archive::findObject<AnnualEventTag>(tagId());
    return tag && isValidDate(m_day, m_month) && (tag->getDay() != m_day || tag->getMonth() != m_month);
}

int SetAnnualEventTagDateCommand::id() const
{
    return Commands::mergeableCommandId<SetAnnualEventTagDateCommand>();
}

bool SetAnnualEventTagDateCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetAnnualEventTagDateCommand*>(other);
    if (!later || later->tagId() != tagId())
        return false;
    // Compared with this, the first command of the step, which keeps its own date.
    return (later->m_day == m_day) != (later->m_month == m_month);
}

void SetAnnualEventTagDateCommand::change()
{
    const auto tag = Archive::editObject<AnnualEventTag>(tagId());
    if (!tag)
        return;
    tag->setDay(m_day);
    tag->setMonth(m_month);
}
