/*
 * Builds the preset crossfade curves and uses a curve to blend between two values. A curve is a
 * table of 16.16 levels, where 0 stands for the start value and 65536 for the end value. The
 * presets are computed from formulas, some with exact values written over their ends, and are
 * picked by id from one table. Blending samples the curve and scales the distance between the two
 * values by the result.
 */
#include "model/programming/crossfade_path.h"

#include "archive/stream.h"
#include "model/programming/builtin_objects.h"
#include "model/programming/shaping_tables.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

namespace {

using Curve = CrossfadePath::Curve;

// The level 1 in 16.16 fixed point.
constexpr std::int32_t One = 65536;

template <class F>
Curve tabulate(F f)
{
    Curve c{};
    for (int i = 0; i < CrossfadePath::PointCount; ++i)
        c[i] = static_cast<std::int32_t>(std::lround(f(i / 127.0)));
    return c;
}

// Puts exact values at the first and last points; the shapes of projects
// made so far begin and end with these.
void setPoints(Curve& c, int first, std::initializer_list<std::int32_t> values)
{
    // There is no range check: the first index plus the number of values must stay within the
    // curve.
    for (std::int32_t v : values)
        c[first++] = v;
}

Curve constant(std::int32_t v)
{
    Curve c;
    c.fill(v);
    return c;
}

Curve linear()
{
    Curve c = tabulate([](double x) { return One * x; });
    // These differ slightly from the formula, which gives 516 at point 1 instead of 517.
    setPoints(c, 0, {0, 517, 1028, 1546, 2064, 2582});
    setPoints(c, 124, {63989, 64507, 65018, 65536});
    return c;
}

// Slow start, fast end.
Curve braked()
{
    Curve c = tabulate([](double x) { return One * x * x; });
    setPoints(c, 0, {0, 6, 13, 39, 65, 104});
    setPoints(c, 124, {62475, 63491, 64507, 65536});
    return c;
}

// Fast start, slow end.
Curve accelerated()
{
    Curve c = tabulate([](double x) { return One * (1 - (1 - x) * (1 - x)); });
    setPoints(c, 0, {0, 1028, 2044, 3060});
    setPoints(c, 125, {65522, 65529, 65536});
    return c;
}

// S-shaped: a half cosine.
Curve damped()
{
    Curve c = tabulate([](double x) { return One * (1 - std::cos(std::numbers::pi * x)) / 2; });
    setPoints(c, 0, {0, 13, 39, 91});
    setPoints(c, 125, {65496, 65522, 65536});
    return c;
}

// Eases out to a peak at point 109, then falls back onto the end value.
Curve overshoot()
{
    constexpr double Peak = 72083;
    constexpr int PeakPoint = 109;
    Curve c{};
    for (int i = 0; i < CrossfadePath::PointCount; ++i) {
        double v;
        if (i <= PeakPoint) {
            const double t = 1 - double(i) / PeakPoint;
            // t runs from 1 down to 0 at the peak, so the rise flattens out there. In the second
            // part it grows from 0 to 1, which starts the fall gently.
            v = Peak * (1 - t * t);
        } else {
            const double t = double(i - PeakPoint) / (127 - PeakPoint);
            v = One + (Peak - One) * (1 - t * t);
        }
        c[i] = static_cast<std::int32_t>(std::lround(v));
    }
    setPoints(c, 124, {67626, 66945, 66243, 65536});
    return c;
}

Curve colourFirst()
{
    Curve c{};
    // Rises by 1024 a point, so point 32 is at 32768 and point 64 reaches the full level.
    for (int i = 0; i < CrossfadePath::PointCount; ++i)
        c[i] = i <= 64 ? i * 1024 : One;
    return c;
}

Curve intensityFirst()
{
    Curve c{};
    // Points 0 to 63 stay 0 from the initialiser. Point 64 starts at 1022 and point 127 comes to
    // exactly 65536.
    for (int i = 64; i < CrossfadePath::PointCount; ++i)
        c[i] = static_cast<std::int32_t>(std::lround(1022 + (i - 64) * (One - 1022) / 63.0));
    return c;
}

struct BuiltIn
{
    const char* name;
    Curve (*curve)();
};

// The index is the built-in id, so reordering entries would change which curve an id gives. Fewer
// entries than BuiltInCount would leave null names and functions at the end.
const BuiltIn builtIns[CrossfadePath::BuiltInCount] = {
    {QT_TRANSLATE_NOOP("XFade Path", "Default"), linear},
    {QT_TRANSLATE_NOOP("XFade Path", "Linear"), linear},
    {QT_TRANSLATE_NOOP("XFade Path", "Start"), [] { return constant(One); }},
    {QT_TRANSLATE_NOOP("XFade Path", "End"), [] { return constant(0); }},
    {QT_TRANSLATE_NOOP("XFade Path", "Braked"), braked},
    {QT_TRANSLATE_NOOP("XFade Path", "Accelerated"), accelerated},
    {QT_TRANSLATE_NOOP("XFade Path", "Damped"), damped},
    {QT_TRANSLATE_NOOP("XFade Path", "Overshoot"), overshoot},
    {QT_TRANSLATE_NOOP("XFade Path", "Col At Start"), [] { return constant(One); }},
    {QT_TRANSLATE_NOOP("XFade Path", "Col At End"), [] { return constant(0); }},
    {QT_TRANSLATE_NOOP("XFade Path", "Int At Start"), [] { return constant(One); }},
    {QT_TRANSLATE_NOOP("XFade Path", "Int At End"), [] { return constant(0); }},
    {QT_TRANSLATE_NOOP("XFade Path", "Colour First"), colourFirst},
    {QT_TRANSLATE_NOOP("XFade Path", "Intensity First"), intensityFirst},
};

} // namespace

CrossfadePath CrossfadePath::makeBuiltIn(std::uint32_t id)
{
    // An id past the table gets entry 0. The name is translated now, under the same context as in
    // the table, and kept as text.
    const BuiltIn& b = builtIns[id < BuiltInCount ? id : 0];
    return CrossfadePath(QCoreApplication::translate("XFade Path", b.name), b.curve());
}

void CrossfadePath::createDefaults(Archive::DatabaseId databaseId)
{
    BuiltInObjects::addMissing<CrossfadePath>(databaseId);
}

void CrossfadePath::load(Archive::InStream& in)
{
    in >> m_name;
    // The number of points is not stored, so changing the curve's size would change the stream
    // form.
    for (std::int32_t& point : m_curve)
        in >> point;
}

void CrossfadePath::save(Archive::OutStream& out) const
{
    out << m_name;
    for (std::int32_t point : m_curve)
        out << point;
}

std::int32_t CrossfadePath::level(std::int32_t f) const { return ShapingTables::sampleAt(m_curve.data(), f); }

std::int32_t CrossfadePath::interpolate(std::int32_t start, std::int32_t end, std::int32_t f) const
{
    // The distance is taken as a 32-bit value, as the engine's channel
    // arithmetic does; the product needs 64 bits.
    const std::int32_t distance = static_cast<std::int32_t>(std::int64_t(end) - start);
    const std::int64_t v = ShapingTables::sampleAt(m_curve.data(), f);
    // Adding 32768 rounds to nearest: a distance of 3 at level 32768 gives 1.5 and becomes 2.
    // Levels above 65536 carry the result past the end: from 0 to 100 at 72083 gives 110.
    return static_cast<std::int32_t>(start + ((distance * v + 32768) >> 16));
}
