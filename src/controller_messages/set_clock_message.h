#pragma once

// SET_CLOCK (type 35, 19 bytes): sets a controller's clock to its local wall
// time, carried as the seven-byte date-time record.

#include "pellin_core/date_time.h"

#include <cstdint>

class NetMessage;
class NetMessageView;

// The controller's local wall time for a UTC time: the UTC seconds moved by
// the controller's offset. Years before 2000 carry year byte 0 and years past
// 2255 year byte 255, so the record always holds a date the controller reads.
DateTime controllerClockValue(std::int64_t utcSeconds, int utcOffsetMinutes);

void buildSetClock(NetMessage& message, const DateTime& clock);
// The seven bytes of a SET_CLOCK of at least 19 bytes; the invalid record for
// any other message.
DateTime readSetClock(const NetMessageView& message);
