/*
 * Ties a walkthrough to an array's object count: opening the project starts a watcher whose
 * signals announce changes, closing it drops the watcher, and isAvailable() reads the count afresh
 * instead of caching it, asking no database while m_databaseId is -1.
 */
#include "appengine/walkthrough/project_data_availability.h"

#include "archive/access.h"
#include "archive/transponders.h"

#include <QAbstractState>

ProjectDataAvailability::ProjectDataAvailability(unsigned arrayId, QAbstractState* projectOpen, QAbstractState* select)
    : SelectStateAvailability(select)
    , m_arrayId(arrayId)
{
    if (!projectOpen)
        return;
    connect(projectOpen, &QAbstractState::entered, this, &ProjectDataAvailability::onProjectOpened);
    connect(projectOpen, &QAbstractState::exited, this, &ProjectDataAvailability::onProjectClosed);
    // A project already open has sent its entered signal, so the handler is called by hand.
    if (projectOpen->active())
        onProjectOpened();
}

// Defined here, where ArrayTransponder is complete, because the unique_ptr must be able to delete
// it.
ProjectDataAvailability::~ProjectDataAvailability() = default;

void ProjectDataAvailability::onProjectOpened()
{
    // The open project is the current database; the mode machine may also
    // open a project of its own without one, which has nothing to watch.
    if (!Archive::getArray(m_arrayId, 0)) {
        emitAvailabilityChanged();
        return;
    }
    m_databaseId = 0;
    m_watcher = std::make_unique<Archive::ArrayTransponder>(m_arrayId, 0);
    m_watcher->callback = [this](const Archive::ArrayChangeSignal&) { emitAvailabilityChanged(); };
    emitAvailabilityChanged();
}

void ProjectDataAvailability::onProjectClosed()
{
    // The state is reset before the signal, so that a listener calling isAvailable() at once gets
    // false.
    m_watcher.reset();
    m_databaseId = -1;
    emitAvailabilityChanged();
}

bool ProjectDataAvailability::isAvailable() const
{
    return m_databaseId != -1 && Archive::getArrayObjectCount(m_arrayId, Archive::DatabaseId(m_databaseId)) != 0
           && isSelecting();
}
