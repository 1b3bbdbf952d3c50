#pragma once

// A new scheduled event (object array 52) with the defaults every creator
// starts from: a null first extent (no end), a Once rule of interval 1 that
// never ends, no changed or excluded occurrences and no data object. The
// creator fills it in the same edit transaction.

#include "archive/object_base.h"

namespace Vesko {
class SchedulingEvent;
} // namespace Vesko

namespace VeskoOperations {

// Adds the event to array 52 of the database inside the calling thread's open
// edit transaction and returns its writable copy, whose object id is the one
// allocated. An archive error passes to the caller.
Archive::ObjectPtr<Vesko::SchedulingEvent> createSchedulingEvent(Archive::DatabaseId databaseId = 0);

} // namespace VeskoOperations
