#include "model/core/scheduling_event.h"

#include "archive/stream.h"

#include <stdexcept>

namespace Vesko {

namespace {

// The archive version from which the array of the driven object is stored;
// events of older files drove tags only.
constexpr quint16 DataObjectArrays = 378;

} // namespace

void SchedulingEvent::load(Archive::InStream& in)
{
    Scheduling::EventSeries series;
    std::uint32_t dataObjectId = 0;
    readEvent(in, series, dataObjectId);
    quint32 array = ProjectArrays::ProjectValue;
    if (in.version >= DataObjectArrays)
        in >> array;
    if (in.hasFailed())
        throw std::runtime_error("Error reading from file");
    static_cast<Scheduling::EventSeries&>(*this) = series;
    setDataObjectId(dataObjectId);
    m_dataObjectArray = array;
}

void SchedulingEvent::save(Archive::OutStream& out) const
{
    Scheduling::Event::save(out);
    out << quint32(m_dataObjectArray);
}

std::unique_ptr<Archive::ObjectBase> SchedulingEvent::clone() const
{
    return std::make_unique<SchedulingEvent>(*this);
}

bool SchedulingEvent::operator==(const SchedulingEvent& other) const
{
    return Event::operator==(other) && m_dataObjectArray == other.m_dataObjectArray;
}

} // namespace Vesko
