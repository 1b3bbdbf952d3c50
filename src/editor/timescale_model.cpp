#include "editor/timescale_model.h"

#include "pellin_core/gui/interface_scale.h"

#include <algorithm>
#include <cmath>

TimescaleModel::TimescaleModel(QObject* parent)
    : QObject(parent)
{
}

TimescaleModel::~TimescaleModel() = default;

std::int64_t TimescaleModel::snapTime(std::int64_t time, double scale)
{
    // A scale that is no positive number leaves the time as it is.
    if (!(scale > 0) || !std::isfinite(scale))
        return time;
    double step = std::max(10.0, std::pow(10.0, std::ceil(std::log10(4.0 / scale))));
    if (step * scale >= Pellin::dpiScaled(16))
        step *= 0.25;
    else if (step * scale >= Pellin::dpiScaled(8))
        step *= 0.5;
    return std::llround(std::round(double(time) / step) * step);
}
