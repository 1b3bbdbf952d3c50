#pragma once

// Triggers with their conditions, actions and scripts, the object that numbers the triggers, and
// the records their payloads carry.

#include "archive/directory.h"
#include "model/core/date_time_mask.h"
#include "model/core/midi_message.h"
#include "model/core/serial_string.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_script.h"

// Numbers the triggers of object array 16.
using TriggerDirectory = ArchiveDirectory<Trigger, 16u, 170>;
