#include "model/programming/fx_table.h"

#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "model/programming/builtin_objects.h"
#include "model/programming/shaping_tables.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

namespace {

using Wave = FxTable::Wave;

constexpr std::int32_t One = 65536;
constexpr double TwoPi = 2 * std::numbers::pi;
// The table whose older stored form ended at its first negative point.
constexpr std::uint32_t NoiseTable = 17;

template <class F>
Wave tabulate(F f)
{
    Wave w{};
    for (int i = 0; i < FxTable::PointCount; ++i)
        w[i] = f(i);
    return w;
}

// Waves from the trigonometric functions are truncated from 65535 x the
// function, as the tables of projects made so far are.
std::int32_t truncated(double v) { return static_cast<std::int32_t>(65535 * v); }

Wave square() { return tabulate([](int i) { return i >= 1 && i <= 64 ? One : 0; }); }

Wave triangle()
{
    return tabulate([](int i) -> std::int32_t {
        if (i <= 32)
            return i * 2048;
        if (i <= 96)
            return (64 - i) * 2048;
        return static_cast<std::int32_t>(std::lround(-One + (i - 96) * One / 31.0));
    });
}

Wave sawtooth()
{
    return tabulate([](int i) {
        const double v = i <= 63 ? i * One / 63.0 : -One + (i - 64) * One / 63.0;
        return static_cast<std::int32_t>(std::lround(v));
    });
}

// A trapezoid of height 131072 over the first half of the cycle (rise, hold,
// fall of 21 points each), started `shift` points into the 127-point cycle.
Wave trapezoid(int shift)
{
    auto base = [](int i) -> std::int32_t {
        constexpr std::int32_t Height = 2 * One;
        if (i <= 21)
            return static_cast<std::int32_t>(std::lround(i * Height / 21.0));
        if (i <= 42)
            return Height;
        if (i <= 63)
            return static_cast<std::int32_t>(std::lround((63 - i) * Height / 21.0));
        return 0;
    };
    return tabulate([&](int i) { return base(((i - shift) % 127 + 127) % 127); });
}

// A narrow triangular pulse of 65536 at point `centre`, six points each side.
Wave pulse(int centre)
{
    return tabulate([centre](int i) {
        const int d = std::abs(i - centre);
        return d >= 6 ? 0 : (6 - d) * One / 6;
    });
}

Wave linearRamp()
{
    Wave w = tabulate([](int i) { return static_cast<std::int32_t>(std::lround(i * One / 127.0)); });
    const std::int32_t head[] = {0, 517, 1028, 1546, 2064, 2582};
    const std::int32_t tail[] = {63989, 64507, 65018, 65536};
    std::copy(std::begin(head), std::end(head), w.begin());
    std::copy(std::begin(tail), std::end(tail), w.begin() + 124);
    return w;
}

// A fixed pattern of values between 0 and 65241.
Wave noise()
{
    std::uint32_t state = 0x2F6B1D3Au;
    return tabulate([&](int) {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::int32_t>((state >> 16) * 65241u / 65535u);
    });
}

Wave makeWave(std::uint32_t id)
{
    switch (id) {
    case 1: return square();
    case 2: return triangle();
    case 3: return sawtooth();
    case 4: return tabulate([](int i) { return truncated(std::sin(TwoPi * i / 127)); });
    case 5: return tabulate([](int i) { return static_cast<std::int32_t>(One * std::cos(TwoPi * i / 127)); });
    case 6: return tabulate([](int i) { return truncated(std::sin(2 * TwoPi * i / 127)); });
    case 7: return trapezoid(0);
    case 8: return trapezoid(42);
    case 9: return trapezoid(85);
    case 10: return pulse(21);
    case 11: return pulse(64);
    case 12: return pulse(106);
    case 13: return tabulate([](int i) { return i <= 64 ? i * 1024 : (127 - i) * One / 63; });
    case 14: return tabulate([](int i) { return truncated(std::sin(std::numbers::pi * i / 127)); });
    case 15: return linearRamp();
    case 16: return tabulate([](int i) { return truncated((1 - std::cos(TwoPi * i / 127)) / 2); });
    case NoiseTable: return noise();
    default: return Wave{};
    }
}

const char* const names[] = {
    QT_TRANSLATE_NOOP("Effect shape name", "None"),     QT_TRANSLATE_NOOP("Effect shape name", "Square"),
    QT_TRANSLATE_NOOP("Effect shape name", "Triangle"), QT_TRANSLATE_NOOP("Effect shape name", "Sawtooth"),
    QT_TRANSLATE_NOOP("Effect shape name", "Sine"),     QT_TRANSLATE_NOOP("Effect shape name", "Cosine"),
};

} // namespace

FxTable FxTable::makeBuiltIn(std::uint32_t id)
{
    const QString name =
        id < std::size(names) ? QCoreApplication::translate("Effect shape name", names[id]) : QString();
    return FxTable(name, makeWave(id));
}

void FxTable::createDefaults(Archive::DatabaseId databaseId)
{
    BuiltInObjects::addMissing<FxTable>(databaseId);
}

void FxTable::load(Archive::InStream& in)
{
    in >> m_name;
    const quint16 v = in.version;
    const bool mayEndEarly = (v < 112 || (v >= 120 && v <= 124)) && LegacyCoreData::loadingObjectId(in) == NoiseTable;
    for (std::int32_t& point : m_wave) {
        in >> point;
        if (mayEndEarly && point < 0) {
            // Older data of this table stopped here; it gets the whole built-in wave.
            m_wave = makeWave(NoiseTable);
            return;
        }
    }
}

void FxTable::save(Archive::OutStream& out) const
{
    out << m_name;
    for (std::int32_t point : m_wave)
        out << point;
}

std::int32_t FxTable::sample(std::int32_t amplitude, std::int32_t phase) const
{
    const std::int64_t v = ShapingTables::sampleAt(m_wave.data(), phase);
    return static_cast<std::int32_t>((amplitude * v + 32768) >> 16);
}

std::int32_t FxTable::sampleNearest(std::int32_t amplitude, std::int32_t phase) const
{
    const std::uint32_t p = static_cast<std::uint32_t>(std::clamp<std::int32_t>(phase, 0, 65535));
    const std::int64_t v = m_wave[(p * 127u) >> 16];
    return static_cast<std::int32_t>((amplitude * v + 32768) >> 16);
}
