/*
 * Streams a fragment with load and save in the same order, framing the element with its own class
 * tag.
 */
#include "model/programming/look_fragment.h"

#include "archive/stream.h"

void LookFragment::load(Archive::InStream& in)
{
    in >> first >> second;
    // Drops whatever the previous element held.
    element = TimelineEl();
    in.beginTag(TimelineEl::_getClassTag());
    element.load(in);
    in.endTag(TimelineEl::_getClassTag());
}

void LookFragment::save(Archive::OutStream& out) const
{
    out << first << second;
    out.beginTag(TimelineEl::_getClassTag(), true);
    element.save(out);
    out.endTag(TimelineEl::_getClassTag());
}
