#pragma once

// The one scheduling event (object array 52) that switches a tag; none until
// the schedule builder has made it.

#include <cstdint>

class AutoScheduledObject
{
public:
    static constexpr std::uint32_t NoEvent = 0xFFFFFFFFu;

    std::uint32_t getEventId() const { return eventId; }
    void setEventId(std::uint32_t id) { eventId = id; }

protected:
    std::uint32_t eventId = NoEvent;
};
