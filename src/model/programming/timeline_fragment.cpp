#include "model/programming/timeline.h"

#include "archive/member_io.h"
#include "archive/stream.h"

TimelineFragment::TimelineFragment(const TimelineEl& element, std::int32_t frameArrayId, std::int32_t start,
                                   std::int32_t end, std::int32_t fade, std::int32_t release)
    : m_start(start)
    , m_end(end)
    , m_fade(fade)
    , m_release(release)
    , m_element(element)
    , m_frameArrayId(frameArrayId)
{
}

std::unique_ptr<Pellin::sortvector_el> TimelineFragment::clone() const
{
    return std::make_unique<TimelineFragment>(*this);
}

void TimelineFragment::load(Archive::InStream& in)
{
    in >> m_start >> m_end >> m_fade >> m_release;
    if (in.version <= 200 && m_start < 0)
        m_start = 0;
    Archive::readRecord(in, m_element);
    std::uint32_t frameArrayId = 0;
    in >> frameArrayId >> m_value;
    m_frameArrayId = static_cast<std::int32_t>(frameArrayId);
}

void TimelineFragment::save(Archive::OutStream& out) const
{
    out << m_start << m_end << m_fade << m_release;
    Archive::writeRecord(out, m_element);
    out << static_cast<std::uint32_t>(m_frameArrayId) << m_value;
}

void TimelineFragment::setEnd(std::int32_t t)
{
    m_end = t;
}

void TimelineFragment::moveTo(std::int32_t t)
{
    m_end = t + (m_end - m_start);
    m_start = t;
}
