#pragma once

// Posted to the application when an edit created a project object, so that
// the browser and the context panel can show it.

#include "pellin_widgets/models/archive_object_event.h"

#include <cstdint>

class ObjectCreatedEvent : public ArchiveObjectEvent
{
public:
    ObjectCreatedEvent(std::uint32_t arrayId, std::uint32_t objectId);
    // Several objects of one array made by one edit.
    ObjectCreatedEvent(std::uint32_t arrayId, Pellin::Bitvector objectIds);
    ~ObjectCreatedEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::uint32_t objectId() const { return static_cast<std::uint32_t>(singleObjectId(objectIds())); }
};
