/*
 * Streams a patch record as four integers and defines the sort order of records.
 */
#include "archive/stream.h"
#include "model/interfaces/controllers.h"

#include <tuple>

void PatchRecord::load(Archive::InStream& in)
{
    in >> objectId >> value >> startChannel >> channelCount;
}

void PatchRecord::save(Archive::OutStream& out) const
{
    out << quint32(objectId) << quint32(value) << quint16(startChannel) << quint16(channelCount);
}

bool PatchRecord::operator<(const PatchRecord& other) const
{
    // The start channel ranks before the value, unlike in the stream: for one object, channel 1
    // with value 9 sorts before channel 2 with value 3.
    return std::tie(objectId, startChannel, value, channelCount)
           < std::tie(other.objectId, other.startChannel, other.value, other.channelCount);
}
