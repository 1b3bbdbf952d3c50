/*
 * Keeps the services for the application's commands and posts their object-created events, for one
 * object or for a set.
 */
#include "commands/vesko_undo_command.h"

#include "commands/object_created_event.h"

#include <QCoreApplication>

VeskoUndoCommand::VeskoUndoCommand(const QString& text, const CommandServices& services, QUndoCommand* parent)
    : ArchiveCommand(text, parent)
    , m_services(services)
{
}

void VeskoUndoCommand::announceCreated(std::uint32_t arrayId, std::uint32_t objectId) const
{
    // Any state other than New means the first redo is over.
    if (state() != New)
        return;
    // Without an application object there is no receiver, and nothing is posted. The event is
    // allocated with new because postEvent takes ownership of it.
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new ObjectCreatedEvent(arrayId, objectId));
}

void VeskoUndoCommand::announceCreated(std::uint32_t arrayId, const Pellin::Bitvector& objectIds) const
{
    // An empty set posts no event.
    if (state() != New || objectIds.none())
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new ObjectCreatedEvent(arrayId, objectIds));
}
