#include "commands/object_created_event.h"

ObjectCreatedEvent::ObjectCreatedEvent(std::uint32_t arrayId, std::uint32_t objectId)
    : ArchiveObjectEvent(type(), arrayId, objectId)
{
}

ObjectCreatedEvent::~ObjectCreatedEvent() = default;

QEvent::Type ObjectCreatedEvent::type()
{
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
