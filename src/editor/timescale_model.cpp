/*
 * Keeps the visible window of the timeline and works out the grid that times snap to. Edge moves,
 * scrolling and zooming clamp their target and pass it to store, which emits scaleChanged only
 * when an edge differs; setLength writes the window itself. snapTime uses no state of the model,
 * just its arguments and the display scaling.
 */
#include "editor/timescale_model.h"

#include "pellin_core/gui/interface_scale.h"

#include <algorithm>
#include <cmath>

using std::chrono::milliseconds;

TimescaleModel::TimescaleModel(QObject* parent)
    : QObject(parent)
{
}

TimescaleModel::~TimescaleModel() = default;

void TimescaleModel::store(milliseconds start, milliseconds end)
{
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    emit scaleChanged(m_start, m_end);
}

void TimescaleModel::setStart(milliseconds t)
{
    store(std::max(milliseconds(0), std::min(t, m_end - m_minimumSpan)), m_end);
}

void TimescaleModel::setEnd(milliseconds t)
{
    store(m_start, std::max(m_start + m_minimumSpan, std::min(t, m_length)));
}

void TimescaleModel::scrollTo(milliseconds t)
{
    const milliseconds span = m_end - m_start;
    const milliseconds start = std::max(milliseconds(0), std::min(t, m_length - span));
    store(start, start + span);
}

void TimescaleModel::setLength(milliseconds length)
{
    // No timeline is 0; a timeline's own length is never shorter than 100 ms
    // nor longer than a day, whatever a damaged project says.
    if (length <= milliseconds(0))
        length = milliseconds(0);
    else
        length = std::clamp(length, MinimumLength, MaximumLength);
    if (length == m_length)
        return;
    m_length = length;
    m_start = std::min(m_start, length);
    m_end = std::min(m_end, length);
    // Emitted here because store would stay silent when the new length leaves the window as it is.
    emit scaleChanged(m_start, m_end);
}

void TimescaleModel::setRange(milliseconds start, milliseconds end)
{
    // Taking the smaller of start and end accepts a reversed pair: 5000 and 3000 in a length of
    // 10000 give 3000 to 4000.
    const milliseconds s = std::max(milliseconds(0), std::min({start, end, m_length - m_minimumSpan}));
    store(s, std::max(s + m_minimumSpan, std::min(end, m_length)));
}

void TimescaleModel::zoom(milliseconds anchor, int steps)
{
    if (m_end - m_start <= m_minimumSpan && steps <= 0)
        return;
    const double a = double(std::max(m_start, std::min(m_end, anchor)).count());
    const double factor = std::pow(1.1, steps);
    // Scaling each edge's distance from the anchor keeps the anchor in place until a limit bites:
    // 0 to 10000 about 5000, one step, gives -500 to 10500, then 0 to 10500 in a length of 20000.
    auto start = milliseconds(std::int64_t(a - (a - double(m_start.count())) * factor));
    auto end = milliseconds(std::int64_t(a + (double(m_end.count()) - a) * factor));
    start = std::max(milliseconds(0), std::min({start, end, m_length - m_minimumSpan}));
    end = std::max(start + m_minimumSpan, std::min(end, m_length));
    store(start, end);
}

std::int64_t TimescaleModel::snapTime(std::int64_t time, double scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        return time;
    // At 0.1 pixels per millisecond, 4 pixels are 40 ms, raised to 100. That is 10 pixels wide, so
    // without display scaling it is halved to 50, and 130 snaps to 150.
    double step = std::max(10.0, std::pow(10.0, std::ceil(std::log10(4.0 / scale))));
    if (step * scale >= Pellin::dpiScaled(16))
        step *= 0.25;
    else if (step * scale >= Pellin::dpiScaled(8))
        step *= 0.5;
    if (step == 0 || !std::isfinite(step))
        return time;
    // Halves away from zero: the largest double below one half, with the
    // quotient's sign, then truncation (std::round would take 0.49999... up).
    const double quotient = double(time) / step;
    const double rounded = std::trunc(quotient + std::copysign(0.49999999999999994, quotient));
    return std::int64_t(rounded * step);
}
