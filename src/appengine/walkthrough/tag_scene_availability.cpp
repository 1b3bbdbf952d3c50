/*
 * Follows two arrays of the open project, 48 for scenes and 47 for tags, and announces when the
 * answer may have changed. Counting the known scenes walks them all, so the result is cached in
 * m_sceneCount, while the tag count is read on demand. onProjectOpened() sets up both watchers and
 * the first count, and onProjectClosed() undoes this.
 */
#include "appengine/walkthrough/tag_scene_availability.h"

#include "archive/access.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"

#include <QAbstractState>

TagSceneAvailability::TagSceneAvailability(QAbstractState* projectOpen, QAbstractState* select)
    : SelectStateAvailability(select)
{
    if (!projectOpen)
        return;
    connect(projectOpen, &QAbstractState::entered, this, &TagSceneAvailability::onProjectOpened);
    connect(projectOpen, &QAbstractState::exited, this, &TagSceneAvailability::onProjectClosed);
    if (projectOpen->active())
        onProjectOpened();
}

TagSceneAvailability::~TagSceneAvailability() = default;

int TagSceneAvailability::countKnownScenes()
{
    int count = 0;
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next())
        if (scenes->hasKnownType())
            ++count;
    return count;
}

void TagSceneAvailability::onProjectOpened()
{
    // Without a database (the mode machine alone) there is nothing to watch.
    if (!Archive::getArray(48, 0) || !Archive::getArray(47, 0)) {
        emitAvailabilityChanged();
        return;
    }
    m_databaseId = 0;
    m_scenes = std::make_unique<Archive::ArrayTransponder>(48, 0);
    m_scenes->callback = [this](const Archive::ArrayChangeSignal&) {
        // An edit that leaves the count at 2 sends nothing; a rise to 3 is stored before the
        // signal, since isAvailable() reads the stored count.
        const int count = countKnownScenes();
        if (count == m_sceneCount)
            return;
        m_sceneCount = count;
        emitAvailabilityChanged();
    };
    m_tags = std::make_unique<Archive::ArrayTransponder>(47, 0);
    m_tags->callback = [this](const Archive::ArrayChangeSignal&) { emitAvailabilityChanged(); };
    // Without this first count, m_sceneCount would stay 0 and hide the scenes already there until
    // the array next changed.
    m_sceneCount = countKnownScenes();
    emitAvailabilityChanged();
}

void TagSceneAvailability::onProjectClosed()
{
    m_scenes.reset();
    m_tags.reset();
    m_databaseId = -1;
    m_sceneCount = 0;
    emitAvailabilityChanged();
}

bool TagSceneAvailability::isAvailable() const
{
    return m_databaseId != -1 && m_sceneCount != 0 && Archive::getArrayObjectCount(47, 0) != 0 && isSelecting();
}
