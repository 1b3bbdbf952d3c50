#pragma once

// The pass over every timeline of a database when a project opens: rebuilds
// each timeline's time-point index, repairs what a stored timeline cannot hold
// (overlaps on a shared row, missing media clips, times off the 10 ms grid),
// collects the build operations that render every timeline afresh and empties
// the cuelist of each timeline.

#include "archive/archive_error.h"
#include "model/programming/timeline_build_keys.h"
#include "model/programming/timeline_repair.h"

#include <QStringList>

// Runs inside the caller's edit transaction. True when anything was repaired:
// the project then differs from its file and must be marked modified, and the
// repairs are for the user to see (describeTimelineRepairs).
bool validateTimelines(Archive::DatabaseId databaseId, TimelineRepairMap& repairs,
                       TimelineBuilder::Operations& operations);

// One line per change, for the user.
QStringList describeTimelineRepairs(const TimelineRepairMap& repairs);
