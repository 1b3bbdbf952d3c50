/*
 * One class covers five edits of a tag set's open periods. The factories add(), remove() and
 * change() fill just the fields their edit needs, so the other fields carry no meaning. isValid()
 * checks those same fields, and edit() dispatches on the kind of edit to the matching open period
 * operation.
 */
#include "commands/open_period_command.h"

#include "commands/operations/open_period_operations.h"
#include "model/core/scheduling_event.h"
#include "operations/capacity_guard.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The first argument of translate() is part of the lookup key, so changing one of these contexts
// would lose the existing translation of its text.
QString editText(OpenPeriodCommand::Edit edit)
{
    switch (edit) {
    case OpenPeriodCommand::Edit::Add:
        return QCoreApplication::translate("OpenPeriodCommand", "Add Open Period");
    case OpenPeriodCommand::Edit::Delete:
        return QCoreApplication::translate("QObject", "Delete open period");
    case OpenPeriodCommand::Edit::SetStart:
        return QCoreApplication::translate("QObject", "Set open period start");
    case OpenPeriodCommand::Edit::SetEnd:
        return QCoreApplication::translate("QObject", "Set open period end");
    case OpenPeriodCommand::Edit::Move:
        return QCoreApplication::translate("QObject", "Shift open period");
    }
    // Reached only by a value outside the enumeration; with no default case, compilers can still
    // warn about an enumerator left out.
    return QString();
}

bool validDay(std::uint8_t weekday)
{
    // Accepts 0 to 7. The type is unsigned, so no lower bound is needed.
    return weekday <= 7;
}

} // namespace

OpenPeriodCommand::OpenPeriodCommand(const CommandServices& services, Edit edit, std::uint32_t tagSetId)
    : UndoDataCommand(editText(edit), services)
    , m_edit(edit)
    , m_tagSetId(tagSetId)
{
}

std::unique_ptr<OpenPeriodCommand> OpenPeriodCommand::add(const CommandServices& services, std::uint32_t tagSetId,
                                                          const OpenPeriod& period)
{
    std::unique_ptr<OpenPeriodCommand> command(new OpenPeriodCommand(services, Edit::Add, tagSetId));
    command->m_period = period;
    return command;
}

std::unique_ptr<OpenPeriodCommand> OpenPeriodCommand::remove(const CommandServices& services, std::uint32_t tagSetId,
                                                             std::uint32_t eventId)
{
    return remove(services, tagSetId, std::set<std::uint32_t>{eventId});
}

std::unique_ptr<OpenPeriodCommand> OpenPeriodCommand::remove(const CommandServices& services, std::uint32_t tagSetId,
                                                             const std::set<std::uint32_t>& eventIds)
{
    std::unique_ptr<OpenPeriodCommand> command(new OpenPeriodCommand(services, Edit::Delete, tagSetId));
    command->m_eventIds = eventIds;
    // Sets are ordered, so this is the lowest id. An empty set leaves the field alone, and
    // isValid() refuses the command.
    if (!eventIds.empty())
        command->m_eventId = *eventIds.begin();
    return command;
}

std::unique_ptr<OpenPeriodCommand> OpenPeriodCommand::change(const CommandServices& services, Edit edit,
                                                             std::uint32_t tagSetId, std::uint32_t eventId,
                                                             std::uint8_t weekday, const QTime& time)
{
    // Adding needs a whole period and deleting needs a set of ids, neither of which is passed
    // here, so both kinds fall back to a move.
    if (edit == Edit::Add || edit == Edit::Delete)
        edit = Edit::Move;
    std::unique_ptr<OpenPeriodCommand> command(new OpenPeriodCommand(services, edit, tagSetId));
    command->m_eventId = eventId;
    // The open fields carry the new day and time for all three changes, so for SetEnd they hold
    // the new end, not an opening time.
    command->m_period.openDay = weekday;
    command->m_period.openTime = time;
    return command;
}

bool OpenPeriodCommand::isValid() const
{
    if (m_edit == Edit::Add) {
        const OpenPeriod& p = m_period;
        // Only adding uses both ends of the period, so only here are the closing day and time
        // checked.
        if (!validDay(p.openDay) || !validDay(p.closeDay) || !p.openTime.isValid() || !p.closeTime.isValid())
            return false;
        // A new period takes one scheduling event, so the array must have room for one more.
        return VeskoOperations::isOpeningTimesSet(m_tagSetId)
               && TarnelOperations::hasCapacity(Vesko::SchedulingEvent::_getArrayId(), 1);
    }
    if (m_edit == Edit::Delete) {
        // Every period must still be there: a stale id refuses the whole step.
        return !m_eventIds.empty() && std::all_of(m_eventIds.begin(), m_eventIds.end(), [this](std::uint32_t id) {
            return VeskoOperations::hasOpenPeriod(id, m_tagSetId);
        });
    }
    // The sign is tested before the conversion to unsigned, which would turn -1 into 4294967295.
    if (m_eventId < 0 || !VeskoOperations::hasOpenPeriod(std::uint32_t(m_eventId), m_tagSetId))
        return false;
    return validDay(m_period.openDay) && m_period.openTime.isValid();
}

void OpenPeriodCommand::edit(TimelineBuilder::Operations&)
{
    // Used only by the three changes, for which isValid() has ruled out a negative id; Add and
    // Delete ignore it.
    const auto eventId = static_cast<std::uint32_t>(m_eventId);
    switch (m_edit) {
    case Edit::Add:
        // The operation creates the event, so its id is known only now and is kept in the command.
        m_eventId = VeskoOperations::addOpenPeriodWithEvent(m_period, m_tagSetId);
        break;
    case Edit::Delete:
        // In ascending id order.
        for (const std::uint32_t id : m_eventIds)
            VeskoOperations::deleteOpenPeriod(id, m_tagSetId);
        break;
    case Edit::SetStart:
        VeskoOperations::setOpenPeriodStart(eventId, m_period.openDay, m_period.openTime, m_tagSetId);
        break;
    case Edit::SetEnd:
        VeskoOperations::setOpenPeriodEnd(eventId, m_period.openDay, m_period.openTime, m_tagSetId);
        break;
    case Edit::Move:
        VeskoOperations::moveOpenPeriod(eventId, m_period.openDay, m_period.openTime, m_tagSetId);
        break;
    }
}
