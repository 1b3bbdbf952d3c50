/*
 * Reads and writes the two ends of the loop; both methods must keep the order a, then b.
 */
#include "model/programming/ab_loop_region.h"

#include "archive/member_io.h"
#include "archive/stream.h"

void AbLoopRegion::load(Archive::InStream& in)
{
    in >> a >> b;
}

void AbLoopRegion::save(Archive::OutStream& out) const
{
    out << a << b;
}
