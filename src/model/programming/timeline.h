#pragma once

// Timelines and their records: properties, options, fragments, elements, waypoint sections, loop
// region and particle systems.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/timeline_records.h"

// The content of one block of programming.
class TimelineEl
{
public:
    ARCHIVE_RECORD_CODE(TimelineEl, 193)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The parameters of a particle element.
class ParticleSystem
{
public:
    ARCHIVE_RECORD_CODE(ParticleSystem, 273)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// Included last: they build on the element records above.
#include "model/programming/timeline_fragment.h"
#include "model/programming/timeline_object.h"
