/*
 * Reads and writes a resource as id then name, in matching order.
 */
#include "model/stations/touch_station_resource.h"

#include "archive/stream.h"

void TouchStationResource::load(Archive::InStream& in)
{
    in >> resourceId >> name;
}

void TouchStationResource::save(Archive::OutStream& out) const
{
    out << resourceId << name;
}
