/*
 * Both constructors hand the shared event type to the base class, with one object id or a set.
 */
#include "commands/object_created_event.h"

#include <utility>

ObjectCreatedEvent::ObjectCreatedEvent(std::uint32_t arrayId, std::uint32_t objectId)
    : ArchiveObjectEvent(type(), arrayId, objectId)
{
}

ObjectCreatedEvent::ObjectCreatedEvent(std::uint32_t arrayId, Pellin::Bitvector objectIds)
    : ArchiveObjectEvent(type(), arrayId, std::move(objectIds))
{
}

ObjectCreatedEvent::~ObjectCreatedEvent() = default;

QEvent::Type ObjectCreatedEvent::type()
{
    // The static keeps the number from the first call; registering again would yield a different
    // type.
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
