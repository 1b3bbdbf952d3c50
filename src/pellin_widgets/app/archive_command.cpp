#include "pellin_widgets/app/archive_command.h"

#include "archive/access.h"

#include <QCoreApplication>

#include <utility>

std::function<void()> ArchiveCommand::successHandler;
std::function<void(const QString&, const Archive::archive_exception&)> ArchiveCommand::archiveErrorHandler;
std::function<void(const QString&)> ArchiveCommand::unknownErrorHandler;

QString ArchiveCommand::description() const
{
    return QCoreApplication::translate("QObject", "%1 command").arg(text());
}

bool ArchiveCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const ArchiveCommand*>(other);
    if (next && next->m_startsStep)
        return false;
    return mergeNext(other);
}

void ArchiveCommand::edit(void (ArchiveCommand::*step)(), Outcome& outcome)
{
    // Protected with the rest: a preparation that throws is reported like a
    // failing edit instead of unwinding through the undo stack's push.
    beforeEdit();
    Archive::EditContext transaction(0);
    (this->*step)();
    transaction.commit();
    outcome.committed = true;
    afterEdit();
    outcome.succeeded = true;
    if (successHandler && !m_tentative)
        successHandler();
}

std::int64_t ArchiveCommand::editOutsideStack(const QString& context, const std::function<std::int64_t()>& work)
{
    try {
        Archive::EditContext transaction(0);
        const std::int64_t made = work();
        if (made < 0)
            return -1;
        transaction.commit();
        return made;
    } catch (const Archive::archive_exception& error) {
        if (archiveErrorHandler)
            archiveErrorHandler(context, error);
    } catch (...) {
        if (unknownErrorHandler)
            unknownErrorHandler(context);
    }
    return -1;
}

void ArchiveCommand::reportFailure(const Archive::archive_exception* failure)
{
    const QString context = m_failureText.isEmpty() ? description() : m_failureText;
    if (failure && archiveErrorHandler)
        archiveErrorHandler(context, *failure);
    else if (!failure && unknownErrorHandler)
        unknownErrorHandler(context);
    onEditFailure();
}

bool ArchiveCommand::run(void (ArchiveCommand::*step)())
{
    Outcome outcome;
    try {
        edit(step, outcome);
    } catch (const Archive::archive_exception& failure) {
        reportFailure(&failure);
    } catch (...) {
        reportFailure(nullptr);
    }
    // An edit that reached the database counts as a change of the project
    // even when what came after it failed: otherwise closing would not ask
    // and the edit would be lost.
    if (outcome.committed && !outcome.succeeded && successHandler && !m_tentative) {
        try {
            successHandler();
        } catch (...) {
        }
    }
    finishEdit();
    if (bool* outcomeOfRun = std::exchange(m_nextRunOutcome, nullptr))
        *outcomeOfRun = outcome.committed;
    return outcome.committed;
}

void ArchiveCommand::redo()
{
    const bool committed = run(&ArchiveCommand::doRedo);
    m_state = Done;
    // A change that never happened must not be undone later: the undo
    // stack drops an obsolete command.
    setObsolete(!committed);
}

void ArchiveCommand::undo()
{
    const bool committed = run(&ArchiveCommand::doUndo);
    m_state = Undone;
    setObsolete(!committed);
}
