/*
 * Reads and writes the timeline properties in one fixed field order; load turns a timecode format
 * above 4 into 4.
 */
#include "model/programming/timeline_properties.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void TimelineProperties::load(Archive::InStream& in)
{
    in >> propertyValue >> length >> timecodeFormat;
    if (timecodeFormat >= 5)
        timecodeFormat = 4;
    if (in.version >= 586)
        in >> propertyFlag;
}

void TimelineProperties::save(Archive::OutStream& out) const
{
    out << propertyValue << length << timecodeFormat << propertyFlag;
}
