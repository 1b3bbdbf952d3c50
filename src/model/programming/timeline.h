#pragma once

// Timelines and their records: properties, options, fragments, elements, waypoint sections, loop
// region and particle systems.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/particle_system.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_records.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/timeline_object.h"
