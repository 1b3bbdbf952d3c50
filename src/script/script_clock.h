#pragma once

// The shared script clock: the local date and time at which it was last
// refreshed, read by scripts (get_current_time) and IO modules. Refreshed
// before every script run and before IO-module handlers run, from the
// playback and IO-module runtime threads; it has a mutex of its own.

#include "pellin_core/date_time.h"

// Sets the clock to the local date and time now (invalid when the system
// cannot convert the time).
void updateScriptClock();
// A copy of the clock; the invalid DateTime before the first refresh.
DateTime getScriptClock();
