#include "style/object_added_transponder.h"

#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"

ObjectAddedTransponder::ObjectAddedTransponder(unsigned arrayId) : QObject(nullptr)
{
    if (Archive::getCurrentDatabase() == Archive::NO_ID)
        return;
    m_transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
    m_transponder->callback = [this](const Archive::ArrayChangeSignal& change) {
        if (addsObject(change))
            emit objectAdded();
    };
}

ObjectAddedTransponder::~ObjectAddedTransponder()
{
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
