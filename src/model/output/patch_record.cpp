/*
 * Streams a patch entry's four fields and orders entries.
 */
#include "model/output/patch_record.h"

#include "archive/stream.h"

#include <tuple>

void PatchRecord::load(Archive::InStream& in)
{
    in >> objectId >> value >> startChannel >> channelCount;
}

void PatchRecord::save(Archive::OutStream& out) const
{
    out << objectId << value << startChannel << channelCount;
}

std::strong_ordering PatchRecord::operator<=>(const PatchRecord& other) const
{
    // The start channel comes before the value, unlike in the stream, so an object's entries sort
    // by channel.
    return std::tie(objectId, startChannel, value, channelCount)
           <=> std::tie(other.objectId, other.startChannel, other.value, other.channelCount);
}
