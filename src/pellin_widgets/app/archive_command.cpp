#include "pellin_widgets/app/archive_command.h"

#include "archive/access.h"

#include <QCoreApplication>

std::function<void()> ArchiveCommand::successHandler;
std::function<void(const QString&, const Archive::archive_exception&)> ArchiveCommand::archiveErrorHandler;
std::function<void(const QString&)> ArchiveCommand::unknownErrorHandler;

QString ArchiveCommand::description() const
{
    return QCoreApplication::translate("QObject", "%1 command").arg(text());
}

bool ArchiveCommand::run(void (ArchiveCommand::*step)())
{
    before();
    bool committed = false;
    bool succeeded = false;
    try {
        Archive::EditContext edit(0);
        (this->*step)();
        edit.commit();
        committed = true;
        after();
        if (successHandler) {
            succeeded = true;
            successHandler();
        }
    } catch (const Archive::archive_exception& failure) {
        if (archiveErrorHandler)
            archiveErrorHandler(description(), failure);
        onFailure();
    } catch (...) {
        if (unknownErrorHandler)
            unknownErrorHandler(description());
        onFailure();
    }
    // An edit that reached the database counts as a change of the project
    // even when what came after it failed: otherwise closing would not ask
    // and the edit would be lost.
    if (committed && !succeeded && successHandler) {
        try {
            successHandler();
        } catch (...) {
        }
    }
    finally();
    return committed;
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
