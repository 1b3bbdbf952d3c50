#include "style/object_added_transponder.h"

#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"

// What the array's delivery reaches: the watcher while it lives, and whether
// a signal of it is being delivered.
struct ObjectAddedTransponder::Link
{
    ObjectAddedTransponder* owner = nullptr;
    bool delivering = false;
};

ObjectAddedTransponder::ObjectAddedTransponder(unsigned arrayId)
    : QObject(nullptr)
    , m_link(std::make_shared<Link>())
{
    m_link->owner = this;
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return;
    m_transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
    m_transponder->callback = [link = m_link](const Archive::ArrayChangeSignal& change) {
        if (!link->owner || !addsObject(change))
            return;
        link->delivering = true;
        emit link->owner->objectAdded();
        link->delivering = false;
    };
}

ObjectAddedTransponder::~ObjectAddedTransponder()
{
    m_link->owner = nullptr;
    // Leaving the array's list from inside its delivery would deadlock on the
    // list's lock; the transponder, now silent, leaves it later.
    if (m_link->delivering && m_transponder)
        m_transponder.release()->deleteLater();
    m_transponder.reset();
}

bool ObjectAddedTransponder::addsObject(const Archive::ArrayChangeSignal& change)
{
    const auto& changes = change.getChanges();
    if (!changes)
        return false;
    for (const Archive::ArrayObjectChange& entry : *changes) {
        if (!entry.before.holdsObject() && entry.after.holdsObject())
            return true;
    }
    return false;
}
