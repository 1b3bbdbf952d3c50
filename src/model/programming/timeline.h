#pragma once

// Timelines and their records: properties, options, fragments, elements, waypoint sections, loop
// region and particle systems.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/programming/particle_system.h"
#include "model/programming/timeline_el.h"

// A timeline, object array 14.
class Timeline : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(110)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Timeline>(*this); }
};

// The properties of a timeline.
class TimelineProperties
{
public:
    ARCHIVE_RECORD_CODE(TimelineProperties, 102)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The options of a timeline.
class TimelineOptions
{
public:
    ARCHIVE_RECORD_CODE(TimelineOptions, 175)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One block of a timeline.
class TimelineFragment
{
public:
    ARCHIVE_RECORD_CODE(TimelineFragment, 196)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A waypoint section of a timeline.
class WaypointSection
{
public:
    // One waypoint of a section.
    class AstroEvent
    {
    public:
        ARCHIVE_RECORD_CODE(AstroEvent, 333)
        void load(Archive::InStream&) {}
        void save(Archive::OutStream&) const {}
    };

    ARCHIVE_RECORD_CODE(WaypointSection, 332)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The A-B loop region of a timeline.
class AbLoopRegion
{
public:
    ARCHIVE_RECORD_CODE(AbLoopRegion, 623)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
