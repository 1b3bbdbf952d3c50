#include "programming/particle_simulation.h"

#include "programming/frame_array_writer.h"
#include "programming/pixel_runs.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// std::round to the nearest whole number, halves away from zero, as a
// 64-bit integer, without a library call per pixel: below 2^52 the
// truncation and the remainder are exact, so the result is std::round's.
// Callers keep the value within +-2^52; larger ones take std::round.
std::int64_t roundedWhole(double v)
{
    if (!(std::fabs(v) < 4503599627370496.0))
        return static_cast<std::int64_t>(std::round(v));
    const auto whole = static_cast<std::int64_t>(v);
    const double rest = v - double(whole);
    if (rest >= 0.5)
        return whole + 1;
    if (rest <= -0.5)
        return whole - 1;
    return whole;
}

// The texture pixel that pixel `index` of the texture scaled to n pixels
// along an axis shows, as Qt's nearest-neighbour scaling picks it: the one
// under the scaled pixel's centre, a centre on a boundary taking the lower.
// A particle drawn a few pixels wide thus shows the orb's bright middle; one
// pixel wide, its centre (the first pixel would be the clear corner).
std::int64_t nearestTexel(std::int64_t index, std::int64_t extent, std::int64_t n)
{
    return ((2 * index + 1) * extent - 1) / (2 * n);
}

} // namespace


namespace {

constexpr double Step = double(0.033f);

bool isSet(const RGBData& colour)
{
    return (colour.mask & RGBData::MaskAll) == RGBData::MaskAll;
}

// A draw in [a, b): (state - 1) x 2^-31 x (b - a) + a in single precision.
float uniformFloat(std::uint32_t& state, float a, float b)
{
    for (;;) {
        state = static_cast<std::uint32_t>((std::uint64_t(state) * 48271u) % 2147483647u);
        const float value = float(state - 1) * (1.0f / 2147483648.0f) * (b - a) + a;
        if (value < b)
            return value;
    }
}

// The additive blend's n / d (n at most 2 x 255 x 255, 0 < d < 256) as a
// multiplication: with m = floor(2^32 / d) + 1 the high word of n x m is the
// quotient exactly while n x d < 2^32.
struct Reciprocals
{
    std::uint64_t of[256] = {};
    constexpr Reciprocals()
    {
        for (std::uint64_t d = 1; d < 256; ++d)
            of[d] = (std::uint64_t(1) << 32) / d + 1;
    }
};
constexpr Reciprocals Reciprocal;

std::uint32_t quotient(std::uint32_t n, std::uint32_t d)
{
    return static_cast<std::uint32_t>((std::uint64_t(n) * Reciprocal.of[d]) >> 32);
}

// A colour being composited, its components as words: six bytes would be
// stored and read back a byte at a time from one particle to the next.
struct Components
{
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

Components componentsOf(const RGBData& c)
{
    return Components{c.red, c.green, c.blue, c.alpha};
}

// A composited colour, as every blend leaves it.
RGBData blended(const Components& c)
{
    return RGBData{static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
                   static_cast<std::uint8_t>(c.blue), static_cast<std::uint8_t>(c.alpha), 0x80, RGBData::MaskAll};
}

// s over d, components 0 to 255 in and out.
[[gnu::always_inline]] inline Components blend(const Components& s, const Components& d, bool additive)
{
    if (d.alpha == 0)
        return s;
    const std::uint32_t as = s.alpha;
    const std::uint32_t ad = d.alpha;
    Components out;
    std::uint32_t components[3];
    const std::uint32_t sc[3] = {s.red, s.green, s.blue};
    const std::uint32_t dc[3] = {d.red, d.green, d.blue};
    if (!additive) {
        const float alpha = std::min(255.0f, float(ad) * float(255 - as) / 255.0f + float(as));
        out.alpha = static_cast<std::uint8_t>(alpha);
        for (int k = 0; k < 3; ++k) {
            const float value =
                alpha > 0.0f ? (float(dc[k]) * float(ad) * float(255 - as) / 255.0f + float(sc[k]) * float(as)) / alpha
                             : 0.0f;
            components[k] = static_cast<std::uint32_t>(std::min(value, 255.0f));
        }
    } else {
        const std::uint32_t alpha = std::min<std::uint32_t>(255, (255 - as) * ad / 255 + as);
        out.alpha = alpha;
        for (int k = 0; k < 3; ++k)
            components[k] = alpha > 0 ? std::min<std::uint32_t>(255, quotient(sc[k] * as + dc[k] * ad, alpha)) : 0;
    }
    out.red = components[0];
    out.green = components[1];
    out.blue = components[2];
    return out;
}

// A texture sample tinted by the birth and death colours, its alpha scaled
// by the opacity.
[[gnu::always_inline]] inline Components tinted(Components c, const ParticleSimulation::Output& particle,
                                                 const ParticleSettings& settings)
{
    const bool birthSet = isSet(settings.colour2);
    const bool deathSet = isSet(settings.colour3);
    if (birthSet || deathSet) {
        const Components birth = birthSet ? componentsOf(settings.colour2) : c;
        const Components death = deathSet ? componentsOf(settings.colour3) : c;
        auto mix = [&](std::uint32_t b, std::uint32_t d) -> std::uint32_t {
            if (particle.age <= 0.0f)
                return b;
            if (particle.age >= 1.0f)
                return d;
            return static_cast<std::uint8_t>(float(b) + (float(d) - float(b)) * particle.age);
        };
        c.red = mix(birth.red, death.red);
        c.green = mix(birth.green, death.green);
        c.blue = mix(birth.blue, death.blue);
    }
    float alpha = float(c.alpha) * particle.opacity;
    alpha = alpha >= 0.0f ? std::min(alpha, 255.0f) : 0.0f;
    c.alpha = static_cast<std::uint8_t>(alpha);
    return c;
}

} // namespace

ParticleSimulation::ParticleSimulation(int width, int height, const ParticleSettings& settings)
    : m_settings(settings)
    , m_centreX(float(std::max(width, 0)) * 0.5f)
    , m_centreY(float(std::max(height, 0)) * 0.5f)
    , m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
{
    std::uint32_t state = settings.s1 == 0 ? 1 : settings.s1;
    // count x cycle / lifetime in 64 bits: the product overflows 32.
    const std::uint64_t wanted =
        settings.i2 == 0 ? 0 : std::uint64_t(settings.i3) * std::uint64_t(settings.i1) / settings.i2;
    m_slotCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(wanted, MaxSlots));
    m_activeCount = std::min(settings.i3, m_slotCount);
    m_slots.resize(m_slotCount);
    for (Slot& slot : m_slots) {
        for (float& r : slot)
            r = uniformFloat(state, 0.0f, 1.0f);
    }
    m_motions.resize(m_slotCount);
    m_outputs.resize(m_activeCount);
    // The quarter each pixel column and row falls in, asked for every pixel
    // of every frame.
    m_columnCells.resize(std::size_t(m_width));
    for (int x = 0; x < m_width; ++x)
        m_columnCells[std::size_t(x)] = static_cast<std::uint8_t>(std::clamp(cellOf(x, m_width / 4.0), 0, 3));
    m_rowCells.resize(std::size_t(m_height));
    for (int y = 0; y < m_height; ++y)
        m_rowCells[std::size_t(y)] = static_cast<std::uint8_t>(std::clamp(cellOf(y, m_height / 4.0), 0, 3));
    m_background = premultiplied(m_settings.colour1);
    m_texture = TextureView(m_settings.texture);
    advanceTo(0);
}

void ParticleSimulation::advanceTo(std::uint32_t timeMs, const std::atomic<bool>* cancel)
{
    const std::uint32_t cycle = m_settings.i1;
    float d = 0.0f;
    if (cycle != 0)
        d = static_cast<float>(double(std::uint64_t(timeMs % cycle) * m_slotCount) / double(cycle));
    const float k = std::floor(d);
    m_fraction = d - k;
    m_firstSlot = m_slotCount > 0 ? static_cast<std::uint32_t>(k) % m_slotCount : 0;
    m_texelsMapped = false;
    for (std::uint32_t i = 0; i < m_activeCount; ++i) {
        if (cancel && (i & 63) == 0 && cancel->load(std::memory_order_relaxed))
            return;
        update(i, static_cast<std::uint32_t>((std::uint64_t(m_firstSlot) + i) % m_slotCount), m_outputs[i]);
    }
    mapTexels();
}

namespace {

// The whole pixels from lo to hi within [0, limit), placed after `total`
// offsets already kept; none when the bounds are not numbers.
template <class Span>
Span spanWithin(double lo, double hi, int limit, std::size_t& total)
{
    Span span;
    const double first = std::max(std::ceil(lo), 0.0);
    const double last = std::min(std::floor(hi), double(limit - 1));
    if (!(first <= last))
        return span;
    span.first = int(first);
    span.count = int(last) - int(first) + 1;
    span.start = total;
    total += std::size_t(span.count);
    return span;
}

} // namespace

void ParticleSimulation::mapTexels()
{
    m_texelsMapped = false;
    if (!m_texture.bits || m_activeCount > MaxMappedParticles)
        return;
    m_rowSpans.resize(m_activeCount);
    m_columnSpans.resize(m_activeCount);
    std::size_t rows = 0;
    std::size_t columns = 0;
    for (std::uint32_t i = 0; i < m_activeCount; ++i) {
        const Output& particle = m_outputs[i];
        const double half = particle.size / 2.0;
        // Two pixels beyond its edge the texture's nearest row lies outside
        // it (a pixel more than the columns' bounds, against rounding).
        m_rowSpans[i] = spanWithin<TexelSpan>(particle.y - half - 2.0, particle.y + half + 2.0, m_height, rows);
        // The columns composite() and candidatesOnRow() look at.
        m_columnSpans[i] = spanWithin<TexelSpan>(particle.left, particle.right, m_width, columns);
        if (rows + columns > MaxTexelOffsets)
            return;
    }
    m_rowOffsets.resize(rows);
    m_columnOffsets.resize(columns);
    for (std::uint32_t i = 0; i < m_activeCount; ++i) {
        const Output& particle = m_outputs[i];
        const float z = particle.size;
        const auto n = roundedWhole(z);
        // sampleIn()'s arithmetic, once a row and once a column: pixel `at`
        // against the particle's centre on that axis, the texture's pixels
        // along it and the bytes a texture pixel there takes.
        auto offsetAt = [&](int at, double centre, std::int64_t extent, std::int64_t step) -> std::int64_t {
            if (!(std::fabs(at - centre) < 1e9))
                return -1;
            const auto index = roundedWhole(at - centre + z / 2.0);
            return n > 0 && index >= 0 && index < n ? nearestTexel(index, extent, n) * step : -1;
        };
        const TexelSpan& rowSpan = m_rowSpans[i];
        for (int k = 0; k < rowSpan.count; ++k)
            m_rowOffsets[rowSpan.start + std::size_t(k)] =
                offsetAt(rowSpan.first + k, particle.y, m_texture.height, m_texture.stride);
        const TexelSpan& columnSpan = m_columnSpans[i];
        for (int k = 0; k < columnSpan.count; ++k)
            m_columnOffsets[columnSpan.start + std::size_t(k)] =
                offsetAt(columnSpan.first + k, particle.x, m_texture.width, 4);
    }
    m_texelsMapped = true;
}

inline bool ParticleSimulation::texelOffset(const std::vector<TexelSpan>& spans,
                                            const std::vector<std::int64_t>& offsets, std::uint32_t particle, int at,
                                            std::int64_t& offset)
{
    const TexelSpan& span = spans[particle];
    const std::int64_t k = std::int64_t(at) - span.first;
    if (k < 0 || k >= span.count)
        return false;
    offset = offsets[span.start + std::size_t(k)];
    return true;
}

float ParticleSimulation::opacityAt(float a) const
{
    const float M = m_settings.f16;
    const float m = m_settings.f15;
    const float c = m_settings.f14;
    const float o = 1.0f - a;
    const bool valid = c > 0.0f;
    switch (m_settings.s2) {
    case 1:
        return valid && a > 1.0f - c ? (o / c) * (M - m) + m : M;
    case 2:
        return valid && a < c ? (a / c) * (M - m) + m : M;
    case 3:
        if (valid && (a < c || a > 1.0f - c))
            return (std::min(a < c ? a : 1.0f, a > 1.0f - c ? o : 1.0f) / c) * (M - m) + m;
        return M;
    case 4:
        return valid && a > 1.0f - c ? (o / c) * (o / c) * (M - m) + m : M;
    case 5:
        return valid && a < c ? (a / c) * (a / c) * (M - m) + m : M;
    case 6:
        if (valid && (a < c || a > 1.0f - c)) {
            const float side = std::min(a < c ? a : 1.0f, a > 1.0f - c ? o : 1.0f) / c;
            return side * side * (M - m) + m;
        }
        return M;
    case 7: {
        if (!std::isfinite(c) || !std::isfinite(a))
            return M;
        const auto P = std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(65536.0f * c)), 1);
        const std::int64_t at = static_cast<std::int64_t>(std::floor(a * 65536.0f));
        const double position = double(((at % P) + P) % P) / double(P);
        return static_cast<float>((-0.5 * std::cos(6.283185307179586 * position) + 0.5) * (M - m) + m);
    }
    default:
        return M;
    }
}

int ParticleSimulation::cellOf(double coordinate, double cellSize) const
{
    if (!(cellSize > 0.0) || !std::isfinite(coordinate))
        return coordinate > 0 ? 4 : -1;
    const double cell = std::floor(coordinate / cellSize);
    return static_cast<int>(std::clamp(cell, -1.0, 4.0));
}

const ParticleSimulation::Motion& ParticleSimulation::motionAt(std::uint32_t slot, double seconds)
{
    const ParticleSettings& s = m_settings;
    const Slot& r = m_slots[slot];
    Motion& motion = m_motions[slot];
    // A particle younger than the motion kept (one born again) starts over.
    if (!motion.started || seconds < motion.seconds) {
        const double theta = ((r[1] - 0.5f) * s.f5 + s.f4) * 3.14159265358979323846 / 180.0;
        const double speed = (r[0] - 0.5f) * s.f3 + s.f2;
        motion = Motion{};
        motion.started = true;
        motion.t = Step;
        motion.vx = std::cos(theta) * speed;
        motion.vy = std::sin(theta) * speed;
    }
    const double radial = (r[2] - 0.5f) * s.f8 + s.f7;
    const double swirl = (r[3] - 0.5f) * s.f10 + s.f9;
    double vx = motion.vx;
    double vy = motion.vy;
    double ex = motion.ex;
    double ey = motion.ey;
    double t = motion.t;
    for (; t < seconds; t += Step) {
        const double v = std::sqrt(vx * vx + vy * vy);
        double ax = 0.0;
        double ay = 0.0;
        if (v > 0.0) {
            ax = -(v * v * s.f6) * vx / v;
            ay = -(v * v * s.f6) * vy / v;
        }
        const double e = std::sqrt(ex * ex + ey * ey);
        if (e > 0.0) {
            ax += ex / e * radial + (-ey / e) * swirl;
            ay += ey / e * radial + (ex / e) * swirl;
        }
        vx += (ax + s.p3.x()) * Step;
        vy += (ay + s.p3.y()) * Step;
        ex += vx * Step;
        ey += vy * Step;
    }
    motion = Motion{true, seconds, t, vx, vy, ex, ey};
    return motion;
}

void ParticleSimulation::update(std::uint32_t index, std::uint32_t slot, Output& output)
{
    const ParticleSettings& s = m_settings;
    const Slot& r = m_slots[slot];
    const float N = float(m_activeCount);
    const float age = 1.0f - ((1.0f - m_fraction) / N + float(index) / N);
    const double seconds =
        std::min(std::floor(double(s.i2) * double(age)) / 1000.0, MaxMotionSeconds);
    double ex = 0.0;
    double ey = 0.0;
    if (seconds > Step) {
        const Motion& motion = motionAt(slot, seconds);
        ex = motion.ex;
        ey = motion.ey;
    }
    const double unitX = s.f1 != 0.0f ? m_centreX / s.f1 : 0.0;
    const double unitY = s.f1 != 0.0f ? m_centreY / s.f1 : 0.0;
    output.x = m_centreX + unitX * (s.p2.x() * (r[4] - 0.5f) + s.p1.x() + ex);
    output.y = m_centreY + unitY * (s.p2.y() * (r[5] - 0.5f) + s.p1.y() + ey);
    const float s0 = std::max(0.0f, (r[6] - 0.5f) * s.f13 + s.f11);
    const float s1 = std::max(0.0f, (r[6] - 0.5f) * s.f13 + s.f12);
    float size = float(s.texture.isNull() ? 0 : s.texture.getWidth()) * (s0 + (s1 - s0) * age);
    if (!(size >= 1.0f))
        size = 1.0f;
    output.size = std::min(size, MaxSize);
    output.opacity = opacityAt(age);
    output.age = age;
    const double cellW = m_width / 4.0;
    const double cellH = m_height / 4.0;
    const double half = output.size / 2.0;
    const int c0 = std::max(cellOf(output.x - half, cellW), 0);
    const int c1 = std::min(cellOf(output.x + half, cellW), 3);
    const int r0 = std::max(cellOf(output.y - half, cellH), 0);
    const int r1 = std::min(cellOf(output.y + half, cellH), 3);
    std::uint16_t cells = 0;
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column)
            cells = static_cast<std::uint16_t>(cells | (1u << (row * 4 + column)));
    }
    output.cells = cells;
    // Beyond these the texture's nearest column lies outside it (a pixel
    // more on each side against rounding); a position that is not a number
    // leaves them so, and the exact test decides.
    output.left = output.x - half - 1.0;
    output.right = output.x + half + 1.0;
    if (!std::isfinite(output.left) || !std::isfinite(output.right)) {
        output.left = -std::numeric_limits<double>::infinity();
        output.right = std::numeric_limits<double>::infinity();
    }
}

ParticleSimulation::TextureView::TextureView(const Image& texture)
{
    if (texture.isNull() || texture.getFormat() != Image::FormatArgb32 || !texture.bits())
        return;
    bits = texture.bits();
    width = texture.getWidth();
    height = texture.getHeight();
    stride = texture.bytesPerLine();
}

RGBData ParticleSimulation::sampleIn(const TextureView& texture, const Output& particle, int px, int py)
{
    RGBData none{0, 0, 0, 0, 0x80, RGBData::MaskAll};
    if (!texture.bits)
        return none;
    const float z = particle.size;
    const auto n = roundedWhole(z);
    // A particle thrown beyond any pixel covers none.
    if (!(std::fabs(px - particle.x) < 1e9) || !(std::fabs(py - particle.y) < 1e9))
        return none;
    const auto row = roundedWhole(py - particle.y + z / 2.0);
    const auto column = roundedWhole(px - particle.x + z / 2.0);
    if (n <= 0 || column < 0 || column >= n || row < 0 || row >= n)
        return none;
    // The texture scaled to n x n without smoothing: the nearest source pixel.
    const std::int64_t sx = nearestTexel(column, texture.width, n);
    const std::int64_t sy = nearestTexel(row, texture.height, n);
    const std::uint8_t* p = texture.bits + sy * texture.stride + sx * 4;
    // 32-bit ARGB on a little-endian machine: blue, green, red, alpha.
    return RGBData{p[2], p[1], p[0], p[3], 0x80, RGBData::MaskAll};
}

void ParticleSimulation::layOver(RGBData& acc, const Output& particle, int x, int y) const
{
    const RGBData c = sampleIn(m_texture, particle, x, y);
    if (c.alpha == 0)
        return;
    acc = blended(blend(tinted(componentsOf(c), particle, m_settings), componentsOf(acc), m_settings.flag));
}

// Inlined where the frame's pixels are drawn: called through, the six-byte
// colour it returns is stored a byte at a time and read back whole, which
// stalls.
[[gnu::always_inline]] inline RGBData ParticleSimulation::premultiplied(const RGBData& acc)
{
    RGBData out = acc;
    out.red = static_cast<std::uint8_t>(acc.red * acc.alpha / 255);
    out.green = static_cast<std::uint8_t>(acc.green * acc.alpha / 255);
    out.blue = static_cast<std::uint8_t>(acc.blue * acc.alpha / 255);
    out.mask = static_cast<std::uint8_t>(acc.mask | 7);
    return out;
}

RGBData ParticleSimulation::composite(int x, int y, const std::uint32_t* particles, std::size_t count) const
{
    RGBData acc = m_settings.colour1;
    if (m_activeCount > 0 && count > 0) {
        const int column = x >= 0 && x < m_width ? m_columnCells[std::size_t(x)]
                                                 : std::clamp(cellOf(x, m_width / 4.0), 0, 3);
        const int row = y >= 0 && y < m_height ? m_rowCells[std::size_t(y)]
                                               : std::clamp(cellOf(y, m_height / 4.0), 0, 3);
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (row * 4 + column));
        for (std::size_t p = 0; p < count; ++p) {
            const Output& particle = m_outputs[particles[p]];
            if (!(particle.cells & bit) || !(x >= particle.left && x <= particle.right))
                continue;
            layOver(acc, particle, x, y);
        }
    }
    return premultiplied(acc);
}

bool ParticleSimulation::coversColumn(const Output& particle, int px)
{
    // The column test of sampleIn(), on the same values.
    const float z = particle.size;
    const auto n = roundedWhole(z);
    if (!(std::fabs(px - particle.x) < 1e9))
        return false;
    const auto column = roundedWhole(px - particle.x + z / 2.0);
    return n > 0 && column >= 0 && column < n;
}

bool ParticleSimulation::candidatesOnRow(int y, const std::vector<std::uint32_t>& particles,
                                         std::vector<std::uint64_t>& columns) const
{
    if (y < 0 || y >= m_height || particles.size() > MaxCandidates)
        return false;
    columns.assign(std::size_t(m_width), 0);
    if (m_activeCount == 0)
        return true;
    const int rowShift = m_rowCells[std::size_t(y)] * 4;
    for (std::size_t k = 0; k < particles.size(); ++k) {
        const Output& particle = m_outputs[particles[k]];
        if (!((particle.cells >> rowShift) & 0xF))
            continue;
        // The columns composite() would look at: within [left, right] and
        // in one of the particle's cells; of those, the ones the texture reaches.
        const double first = std::max(std::ceil(particle.left), 0.0);
        const double last = std::min(std::floor(particle.right), double(m_width - 1));
        if (!(first <= last))
            continue;
        const std::uint64_t bit = std::uint64_t(1) << k;
        if (m_texelsMapped) {
            // The span of the particle's column offsets is [first, last].
            const TexelSpan& span = m_columnSpans[particles[k]];
            const std::int64_t* offsets = m_columnOffsets.data() + span.start;
            for (int x = int(first); x <= int(last); ++x) {
                if (((particle.cells >> (rowShift + m_columnCells[std::size_t(x)])) & 1)
                    && offsets[x - span.first] >= 0)
                    columns[std::size_t(x)] |= bit;
            }
            continue;
        }
        for (int x = int(first); x <= int(last); ++x) {
            if (((particle.cells >> (rowShift + m_columnCells[std::size_t(x)])) & 1) && coversColumn(particle, x))
                columns[std::size_t(x)] |= bit;
        }
    }
    return true;
}

RGBData ParticleSimulation::colourOfCandidates(int x, int y, const std::vector<std::uint32_t>& particles,
                                               std::uint64_t candidates) const
{
    if (!candidates)
        return m_background;
    // Lowest bit first: the particles' order, youngest first.
    Components acc = componentsOf(m_settings.colour1);
    bool laid = false;
    while (candidates) {
        const int k = __builtin_ctzll(candidates);
        candidates &= candidates - 1;
        const std::uint32_t index = particles[std::size_t(k)];
        Components c;
        std::int64_t row = 0;
        std::int64_t column = 0;
        if (!m_texelsMapped || !texelOffset(m_rowSpans, m_rowOffsets, index, y, row)
            || !texelOffset(m_columnSpans, m_columnOffsets, index, x, column)) {
            c = componentsOf(sampleIn(m_texture, m_outputs[index], x, y));
        } else if (row >= 0 && column >= 0) {
            // 32-bit ARGB on a little-endian machine: blue, green, red, alpha.
            const std::uint8_t* p = m_texture.bits + row + column;
            c = Components{p[2], p[1], p[0], p[3]};
        }
        // Where sampleIn() takes no texture pixel, or a clear one, the particle adds nothing.
        if (c.alpha == 0)
            continue;
        acc = blend(tinted(c, m_outputs[index], m_settings), acc, m_settings.flag);
        laid = true;
    }
    return premultiplied(laid ? blended(acc) : m_settings.colour1);
}

RGBData ParticleSimulation::colourAt(int x, int y) const
{
    // Every active particle, youngest first.
    std::vector<std::uint32_t> all(m_activeCount);
    for (std::uint32_t k = 0; k < m_activeCount; ++k)
        all[k] = m_activeCount - 1 - k;
    return composite(x, y, all.data(), all.size());
}

bool ParticleSimulation::coversRow(const Output& particle, int py)
{
    // The row test of sample(), on the same values.
    const float z = particle.size;
    const auto n = roundedWhole(z);
    if (!(std::fabs(py - particle.y) < 1e9))
        return false;
    const auto row = roundedWhole(py - particle.y + z / 2.0);
    return n > 0 && row >= 0 && row < n;
}

void ParticleSimulation::particlesOnRow(int y, std::vector<std::uint32_t>& particles) const
{
    particles.clear();
    if (m_texelsMapped && y >= 0 && y < m_height) {
        // Outside a particle's row span its texture misses the row.
        for (std::uint32_t i = m_activeCount; i-- > 0;) {
            std::int64_t offset = -1;
            if (texelOffset(m_rowSpans, m_rowOffsets, i, y, offset) && offset >= 0)
                particles.push_back(i);
        }
        return;
    }
    for (std::uint32_t i = m_activeCount; i-- > 0;) {
        if (coversRow(m_outputs[i], y))
            particles.push_back(i);
    }
}

RGBData ParticleSimulation::colourAmong(int x, int y, const std::vector<std::uint32_t>& particles) const
{
    return composite(x, y, particles.data(), particles.size());
}

std::uint32_t particleFrameCount(std::uint32_t cycleMs)
{
    return static_cast<std::uint32_t>(std::uint64_t(cycleMs) * 30 / 1000);
}

namespace {

// One frame's colours in map order: the particles that reach a row, once a
// row, and per column of the row the few whose texture reaches it.
void drawFrame(const ParticleSimulation& system, const std::vector<PixelRun>& runs, RGBData* colour,
               std::vector<std::uint32_t>& onRow, std::vector<std::uint64_t>& columns)
{
    std::int64_t row = std::int64_t(INT32_MIN) - 1;
    // The vectors' ends are held in locals: the colour stores could alias them.
    const std::uint64_t* candidates = nullptr;
    std::size_t columnCount = 0;
    const RGBData background = system.background();
    for (const PixelRun& run : runs) {
        const int y = run.y;
        if (y != row) {
            row = y;
            system.particlesOnRow(y, onRow);
            const bool byColumn = system.candidatesOnRow(y, onRow, columns);
            candidates = byColumn ? columns.data() : nullptr;
            columnCount = byColumn ? columns.size() : 0;
        }
        RGBData* out = colour + run.first;
        for (int k = 0; k < run.count; ++k) {
            const int x = run.x0 + k;
            if (std::size_t(unsigned(x)) >= columnCount) {
                out[k] = system.colourAmong(x, y, onRow);
                continue;
            }
            const std::uint64_t bits = candidates[x];
            out[k] = bits ? system.colourOfCandidates(x, y, onRow, bits) : background;
        }
    }
}

} // namespace

int renderParticleFrames(const ParticleSettings& settings, QSize size, const std::vector<MatrixPixel>& pixels,
                         FrameArrayWriter& writer, const std::atomic<bool>& cancel)
{
    ParticleSimulation system(size.width(), size.height(), settings);
    const std::uint32_t frames = std::min(particleFrameCount(settings.i1), writer.frameCount());
    std::vector<RGBData> colours(frames > 0 ? pixels.size() : 0);
    const std::vector<PixelRun> runs = frames > 0 ? pixelRuns(pixels) : std::vector<PixelRun>();
    std::vector<std::uint32_t> onRow;
    std::vector<std::uint64_t> columns;
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (cancel.load(std::memory_order_relaxed))
            return -1;
        const std::uint64_t time = std::uint64_t(i) * 1000 / 30 + settings.i2;
        system.advanceTo(static_cast<std::uint32_t>(std::min<std::uint64_t>(time, UINT32_MAX)), &cancel);
        if (cancel.load(std::memory_order_relaxed))
            return -1;
        drawFrame(system, runs, colours.data(), onRow, columns);
        writer.writeInvertedRun(0, i, colours.data(), colours.size());
    }
    return cancel.load() ? -1 : 1;
}

QPixmap particlePreview(const ParticleSettings& settings, QSize size)
{
    const int w = size.width() / 4;
    const int h = size.height() / 4;
    if (w <= 0 || h <= 0)
        return QPixmap();
    ParticleSimulation system(w, h, settings);
    system.advanceTo(settings.i2);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const RGBData c = system.colourAt(x, y);
            line[x] = (c.mask & 0x0F) == 0x0F ? qRgb(c.red, c.green, c.blue) : qRgb(0, 0, 0);
        }
    }
    return QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
