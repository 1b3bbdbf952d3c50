#include "programming/presets/ripple_preset.h"

#include "model/programming/ripple_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "playback/row_clones.h"
#include "programming/frame_array_render.h"
#include "programming/presets/blend_quotients.h"
#include "programming/presets/preset_utils.h"

#include <QObject>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

const RGBData Transparent{0, 0, 0, 0xFF, 0x80, 0x18};

bool complete(const RGBData& colour, std::uint8_t bits)
{
    return (colour.mask & bits) == bits;
}

// How much of its life a ripple has lived, 0 to 65535. A ripple with no life
// (0 / 0) has lived none: NaN counts as 0, as the processor's conversion
// made it before; converting NaN itself is undefined.
std::uint32_t lifeLived(float age, float lifeFraction)
{
    const float lived = age / lifeFraction;
    return static_cast<std::uint32_t>((lived >= 0.0f ? std::min(lived, 1.0f) : 0.0f) * 65535.0f);
}

// One ripple's colour over what lies below it.
inline void blend(const RGBData& c, std::uint32_t& R, std::uint32_t& G, std::uint32_t& B, std::uint32_t& A)
{
    const std::uint32_t a = c.alpha;
    const std::uint32_t u = (255 - a) * A;
    R = c.red * a / 255 + R * u / 65025;
    G = c.green * a / 255 + G * u / 65025;
    B = c.blue * a / 255 + B * u / 65025;
    A = a + (255 - a) * A / 255;
}

// A pixel's colour from its point colours: the point itself, or with
// anti-aliasing the mean of four points of the pixel.
template <typename Composite>
RGBData pixelOf(int x, int y, bool antiAliased, const Composite& composite)
{
    if (!antiAliased)
        return composite(float(x), float(y));
    std::uint32_t sum[3] = {0, 0, 0};
    RGBData last;
    for (const auto& [ox, oy] : {std::pair{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.25f}, {0.75f, 0.75f}}) {
        last = composite(float(x) + ox, float(y) + oy);
        sum[0] += last.red;
        sum[1] += last.green;
        sum[2] += last.blue;
    }
    return RGBData{static_cast<std::uint8_t>(sum[0] >> 2), static_cast<std::uint8_t>(sum[1] >> 2),
                   static_cast<std::uint8_t>(sum[2] >> 2), last.alpha, last.temperature,
                   static_cast<std::uint8_t>(last.mask | RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue)};
}

// The least squared distance (a float from 0 to infinity) at which the
// test holds, NaN where it holds at none; the test must hold from some
// distance on. The square root rounds exactly and so never falls as its
// argument grows: a comparison of a square root with a bound of the frame
// is then one of the squared distance with this.
template <typename Test>
float leastSquared(const Test& test)
{
    constexpr std::uint32_t Infinity = 0x7F800000;
    if (!test(std::bit_cast<float>(Infinity)))
        return std::numeric_limits<float>::quiet_NaN();
    // Floats from 0 up are ordered as their bits are.
    std::uint32_t low = 0;
    std::uint32_t high = Infinity;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (test(std::bit_cast<float>(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return std::bit_cast<float>(low);
}

// The colour of a pixel no ripple draws on: the background composited
// alone, and with anti-aliasing pixelOf()'s mean of four such points.
RGBData backgroundAlone(const RGBData& background, bool antiAliased)
{
    RGBData colour = background;
    if (antiAliased)
        colour.mask =
            static_cast<std::uint8_t>(colour.mask | RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue);
    return colour;
}

} // namespace

RipplePreset::Renderer::Renderer(const RippleParameters& parameters, QSize size, int durationMs,
                                 const RGBData& background)
    : m_ringWidth(std::max<float>(parameters.value3, 1.0f))
    , m_parameters(parameters)
    , m_width(std::max(size.width(), 0))
    , m_height(std::max(size.height(), 0))
    , m_background(background)
    , m_colours(parameters.gradient)
{
    std::int64_t cycle = parameters.timingFlag
                             ? std::int64_t(parameters.timing)
                             : std::int64_t(std::uint32_t(std::max(durationMs, 0)) / std::max<std::uint32_t>(parameters.timing, 1));
    m_cycleMs = static_cast<std::int32_t>(std::clamp<std::int64_t>(cycle, 1, INT32_MAX));
    m_lifeFraction = std::min(1.0f, float(parameters.value1) / float(m_cycleMs));
    resetRipples();
}

void RipplePreset::Renderer::resetRipples()
{
    const std::uint32_t count = std::max<std::uint32_t>(m_parameters.value4, 1);
    m_ripples.assign(count, Ripple());
    m_frontPhase = -1.0f;
    for (std::uint32_t i = 0; i < count; ++i)
        m_ripples[i].startPhase = float(i) / float(count);
    PresetUtils::MinStd engine(m_parameters.value5 < 2 ? 1 : m_parameters.value5);
    const std::uint64_t area = std::uint64_t(m_width) * std::uint64_t(m_height);
    if (area > 0) {
        const auto last = static_cast<std::uint32_t>(std::min<std::uint64_t>(area - 1, UINT32_MAX));
        PresetUtils::uniformInt(engine, 0, last);
        PresetUtils::uniformInt(engine, 0, last);
        for (Ripple& ripple : m_ripples) {
            const std::uint32_t p = PresetUtils::uniformInt(engine, 0, last);
            ripple.x = static_cast<std::int32_t>(p % std::uint32_t(m_width));
            ripple.y = static_cast<std::int32_t>(p / std::uint32_t(m_width));
        }
    }
    if (m_parameters.value8 == 2) {
        std::uint32_t seed = 0;
        for (std::uint32_t k = 1; k <= 8; ++k) {
            const RGBData c = m_parameters.gradient.getColourAt(static_cast<std::uint16_t>(k * 65535u / 9u));
            seed += std::uint32_t(c.red) + c.green + c.blue;
        }
        boost::random::mt19937 twister(seed);
        boost::random::uniform_int_distribution<std::uint32_t> draw(0, 65535);
        for (Ripple& ripple : m_ripples)
            ripple.randomPosition = static_cast<std::uint16_t>(draw(twister));
    }
}

void RipplePreset::Renderer::preparePhase(float t) const
{
    if (t == m_frontPhase && m_fronts.size() == m_ripples.size())
        return;
    const std::uint32_t n = static_cast<std::uint32_t>(m_ripples.size());
    m_fronts.resize(n);
    m_drawOrder.clear();
    m_opaqueFront = false;
    // From the oldest (the first that has not started in this cycle) to the newest.
    const std::uint32_t s = static_cast<std::uint32_t>(std::ceil(t / (1.0f / float(n)))) % n;
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = s + k < n ? s + k : s + k - n;
        Front& front = m_fronts[i];
        front.alive = ageAndRadius(m_ripples[i], t, front.age, front.radius) && front.radius > 0.0f;
        front.outerSquared = front.radius * front.radius * 1.0001f;
        const float inner = front.radius - m_ringWidth;
        front.innerSquared = m_parameters.value9 != 1 && inner > 0.0f ? inner * inner * 0.9999f : -1.0f;
        // The colour does not depend on the distance: taken at the front
        // itself, which lies inside any ring.
        const std::uint16_t type = m_parameters.value8;
        front.uniform = front.alive && (type == 0 || type == 2) && m_ringWidth > 0.0f;
        if (front.uniform) {
            front.colour = colourInside(m_ripples[i], front.age, front.radius, front.radius);
            const float radius = front.radius;
            const float edge = radius - m_ringWidth;
            front.beyondFront = leastSquared([radius](float s) { return !(radius > std::sqrt(s)); });
            front.beyondEdge = leastSquared([edge](float s) { return std::sqrt(s) > edge; });
        }
        front.fadeAlpha = static_cast<std::uint8_t>(255 - (lifeLived(front.age, m_lifeFraction) >> 8));
        if (front.alive) {
            m_drawOrder.push_back(i);
            m_opaqueFront = m_opaqueFront || mayDrawOpaque(front);
        }
    }
    m_sampleColours.resize(m_drawOrder.size());
    m_sampleDrawn.resize(m_drawOrder.size());
    m_frontPhase = t;
}

bool RipplePreset::Renderer::mayDrawOpaque(const Front& front) const
{
    if (front.uniform)
        return complete(front.colour, RGBData::MaskAll) && front.colour.alpha == 255;
    // With the linear fade every point of a front has the alpha of its age.
    if (m_parameters.value7 == 1)
        return lifeLived(front.age, m_lifeFraction) < 256;
    return true;
}

int RipplePreset::Renderer::frameCount(int durationMs) const
{
    return framesPerCycle(m_parameters.timingFlag ? 1 : 0, m_parameters.timing, durationMs);
}

bool RipplePreset::Renderer::ageAndRadius(const Ripple& ripple, float t, float& e, float& f) const
{
    e = t - ripple.startPhase;
    if (e < 0.0f)
        e += 1.0f;
    if (!(m_lifeFraction > 0.0f) || e > m_lifeFraction)
        return false;
    f = (float(m_cycleMs) / 1000.0f) * m_parameters.value2 * e;
    return true;
}

RGBData RipplePreset::Renderer::rippleColour(const Ripple& ripple, float px, float py, float t) const
{
    float e = 0.0f;
    float f = 0.0f;
    if (!ageAndRadius(ripple, t, e, f))
        return Transparent;
    const float dx = px - float(ripple.x);
    const float dy = py - float(ripple.y);
    const float h = std::sqrt(dx * dx + dy * dy);
    if (!(f > h))
        return Transparent;
    return colourInside(ripple, e, f, h);
}

RGBData RipplePreset::Renderer::colourInside(const Ripple& ripple, float e, float f, float h) const
{
    const float w = m_ringWidth;
    const std::uint16_t type = m_parameters.value8;
    float m = 0.0f;
    if (m_parameters.value9 == 1) {
        if (type == 0)
            m = e / m_lifeFraction;
        else if (type == 2)
            m = ripple.randomPosition / 65535.0f;
        else if (type == 1)
            m = ((f - h) - std::floor((f - h) / w) * w) / w;
        else
            return Transparent;
    } else {
        if (!(h > f - w))
            return Transparent;
        if (type == 2)
            m = ripple.randomPosition / 65535.0f;
        else if (type == 1)
            m = (h - (f - w)) / w;
        else if (type == 0)
            m = e / m_lifeFraction;
        else
            return Transparent;
    }
    if (!std::isfinite(m))
        return Transparent;
    m = std::clamp(m, 0.0f, 1.0f);
    RGBData c = m_colours.at(static_cast<std::uint16_t>(m * 65535.0f));
    if (m_parameters.value7 == 1) {
        const std::uint32_t v = lifeLived(e, m_lifeFraction);
        c.alpha = static_cast<std::uint8_t>(255 - (v >> 8));
        c.mask |= RGBData::MaskAlpha;
    }
    return c;
}

[[gnu::always_inline]] inline RGBData RipplePreset::Renderer::colourInFront(const Front& front, const Ripple& ripple,
                                                                           float h) const
{
    // The ring of a gradient across its width, as colourInside() draws it.
    if (m_parameters.value9 != 1 && m_parameters.value8 == 1) {
        const float w = m_ringWidth;
        const float f = front.radius;
        if (!(h > f - w))
            return Transparent;
        float m = (h - (f - w)) / w;
        if (!std::isfinite(m))
            return Transparent;
        m = std::clamp(m, 0.0f, 1.0f);
        RGBData c = m_colours.at(static_cast<std::uint16_t>(m * 65535.0f));
        if (m_parameters.value7 == 1) {
            c.alpha = front.fadeAlpha;
            c.mask |= RGBData::MaskAlpha;
        }
        return c;
    }
    return colourInside(ripple, front.age, front.radius, h);
}

[[gnu::always_inline]] inline bool RipplePreset::Renderer::drawsAt(std::uint32_t i, float px, float py, RGBData& colour) const
{
    const Front& front = m_fronts[i];
    const Ripple& ripple = m_ripples[i];
    const float dx = px - float(ripple.x);
    const float dy = py - float(ripple.y);
    const float squared = dx * dx + dy * dy;
    if (!(squared <= front.outerSquared) || squared < front.innerSquared)
        return false;
    const float h = std::sqrt(squared);
    if (!(front.radius > h))
        return false;
    if (front.uniform)
        colour = m_parameters.value9 != 1 && !(h > front.radius - m_ringWidth) ? Transparent : front.colour;
    else
        colour = colourInFront(front, ripple, h);
    return complete(colour, RGBData::MaskAll);
}

RGBData RipplePreset::Renderer::composite(float px, float py) const
{
    std::uint32_t R = m_background.red;
    std::uint32_t G = m_background.green;
    std::uint32_t B = m_background.blue;
    std::uint32_t A = m_background.alpha;
    if (complete(m_background, 0x0F)) {
        // Age and radius are the same for every pixel of a frame (prepared
        // once a frame); only the ripples alive at this phase are visited.
        const std::size_t count = m_drawOrder.size();
        std::size_t first = 0;
        RGBData c;
        if (m_opaqueFront) {
            // An opaque ripple drawn here hides the background and every
            // older ripple (blending at full alpha keeps nothing of what lies
            // below), so compositing starts at the newest such ripple. Each
            // ripple is looked at once, newest first, its colour kept.
            RGBData* colours = m_sampleColours.data();
            std::uint8_t* drawn = m_sampleDrawn.data();
            first = count;
            while (first > 0) {
                --first;
                drawn[first] = drawsAt(m_drawOrder[first], px, py, colours[first]) ? 1 : 0;
                if (drawn[first] && colours[first].alpha == 255)
                    break;
            }
            for (std::size_t k = first; k < count; ++k) {
                if (drawn[k])
                    blend(colours[k], R, G, B, A);
            }
        } else {
            for (std::size_t k = 0; k < count; ++k) {
                if (drawsAt(m_drawOrder[k], px, py, c))
                    blend(c, R, G, B, A);
            }
        }
    }
    return packed(R, G, B, A);
}

[[gnu::always_inline]] inline RGBData RipplePreset::Renderer::packed(std::uint32_t R, std::uint32_t G, std::uint32_t B, std::uint32_t A) const
{
    // Assembled in a register: byte stores into the result cost more than
    // the arithmetic here.
    static_assert(std::endian::native == std::endian::little, "red is the low byte");
    const std::uint64_t bytes = std::uint64_t(std::min<std::uint32_t>(R, 255))
                                | std::uint64_t(std::min<std::uint32_t>(G, 255)) << 8
                                | std::uint64_t(std::min<std::uint32_t>(B, 255)) << 16
                                | std::uint64_t(std::min<std::uint32_t>(A, 255)) << 24
                                | std::uint64_t(m_background.temperature) << 32 | std::uint64_t(m_background.mask) << 40;
    RGBData out;
    std::memcpy(reinterpret_cast<unsigned char*>(&out), &bytes, sizeof(out));
    return out;
}

RGBData RipplePreset::Renderer::colourAt(int x, int y, double phase) const
{
    if (complete(m_background, 0x0F))
        preparePhase(static_cast<float>(phase));
    return pixelColour(x, y);
}

RGBData RipplePreset::Renderer::pixelColour(int x, int y) const
{
    return pixelOf(x, y, m_parameters.value6 == 1, [this](float px, float py) { return composite(px, py); });
}

RipplePreset::Renderer::RowSpans RipplePreset::Renderer::spansOnRow(std::uint32_t i, int y, int x0, int count) const
{
    // The span of the alive ripple's front on this row (its samples' rows),
    // widened by a pixel against rounding; a ring also leaves out the span
    // well inside it. Counted in double: fronts of any size stay exact enough.
    RowSpans spans;
    const bool antiAliased = m_parameters.value6 == 1;
    const double rowLow = antiAliased ? double(y) + 0.25 : double(y);
    const double rowHigh = antiAliased ? double(y) + 0.75 : double(y);
    const double first = double(x0);
    const double last = double(x0) + count - 1;
    const Front& front = m_fronts[i];
    const Ripple& ripple = m_ripples[i];
    const double outer = double(front.outerSquared) * 1.001 + 1.0;
    if (!std::isfinite(outer)) {
        spans.outerFrom = x0;
        spans.outerTo = std::int64_t(x0) + count - 1;
        return spans;
    }
    // The nearest of the sample rows to the centre, for the outer bound.
    const double dyNear = std::max(0.0, std::max(rowLow - double(ripple.y), double(ripple.y) - rowHigh));
    const double outerSpan = outer - dyNear * dyNear;
    if (outerSpan < 0.0)
        return spans;
    // Pixels whose samples (x, or x + 0.25 to x + 0.75) may lie in the span.
    const double half = std::sqrt(outerSpan);
    const double from = std::max(std::floor(double(ripple.x) - half - 1.0), first);
    const double to = std::min(std::ceil(double(ripple.x) + half + 1.0), last);
    if (from <= to) {
        spans.outerFrom = static_cast<std::int64_t>(from);
        spans.outerTo = static_cast<std::int64_t>(to);
    }
    // Inside a ring: the farthest sample row must lie well within the inner edge too.
    if (front.innerSquared > 0.0f) {
        const double dyFar = std::max(std::abs(rowLow - double(ripple.y)), std::abs(rowHigh - double(ripple.y)));
        const double inner = double(front.innerSquared) * 0.999 - 1.0;
        const double innerSpan = inner - dyFar * dyFar;
        if (innerSpan > 4.0) {
            const double innerHalf = std::sqrt(innerSpan) - 2.0;
            // Only whole pixels strictly inside: the bounds move inwards.
            const double innerFrom = std::max(std::ceil(double(ripple.x) - innerHalf + 1.0), first);
            const double innerTo = std::min(std::floor(double(ripple.x) + innerHalf - 1.0), last);
            if (innerFrom <= innerTo) {
                spans.innerFrom = static_cast<std::int64_t>(innerFrom);
                spans.innerTo = static_cast<std::int64_t>(innerTo);
            }
        }
    }
    return spans;
}

namespace {

// The sample points of a row are worked on in blocks of this many side by
// side: a ripple's span is widened to whole blocks and the points of a
// block outside the span are left as they are, so no point is left over for
// a scalar loop. Eight points fill an AVX2 vector; AVX-512 takes two blocks
// at a time and an odd last one at half width. (Blocks of sixteen waste
// more points on the narrow spans of rings.)
constexpr int RowBlock = 8;
constexpr int RowRun = 1024;

// What drawsAt() compares for one alive ripple along one row of sample
// points, and the points of the span it may reach there (from and to, in
// points from the row's first).
struct SpanGeometry
{
    float centreX = 0.0f;
    float dySquared = 0.0f;
    float outerSquared = 0.0f;
    float innerSquared = 0.0f;
    float radius = 0.0f;
    // The front less the ring's width: a ring draws only beyond it.
    float innerEdge = 0.0f;
    // A ripple of one colour: the squared distances from which the point
    // lies on or beyond its front and beyond its inner edge.
    float beyondFront = 0.0f;
    float beyondEdge = 0.0f;
    float width = 1.0f;
    int from = 0;
    int to = -1;
};

// The whole blocks that hold the span.
struct Blocks
{
    int start = 0;
    int lanes = 0;
};

Blocks blocksOf(const SpanGeometry& g)
{
    const int start = g.from - g.from % RowBlock;
    return Blocks{start, ((g.to - start) / RowBlock + 1) * RowBlock};
}

// A ripple of one colour as blend() lays it: the channels times the alpha
// over 255, and what is left for the colour below (255 less the alpha).
struct LaidColour
{
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
    std::uint32_t rest = 0;
};

// A sample point's channels are packed in one word, red in the low byte:
// blend() never takes a channel beyond 255 (over channels of at most 255 it
// adds at most a of the colour and 255 - a of what lies below), so each
// fits its byte and composite()'s clamping changes nothing.
inline std::uint32_t packedChannels(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    return red | green << 8 | blue << 16 | alpha << 24;
}

using BlendQuotients::over255;
using BlendQuotients::over65025;

// blend() of a colour of alpha a over a packed point.
inline std::uint32_t blendedPoint(std::uint32_t point, std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                                  std::uint32_t a)
{
    const std::uint32_t below = point >> 24;
    const std::uint32_t u = (255 - a) * below;
    return packedChannels(over255(red * a) + over65025((point & 255) * u),
                          over255(green * a) + over65025((point >> 8 & 255) * u),
                          over255(blue * a) + over65025((point >> 16 & 255) * u), a + over255((255 - a) * below));
}

// drawsAt() for a ripple of one colour at every point of the span: the
// same comparisons of the same values, those of the square root made on
// the squared distance (see leastSquared()). Every squared distance lies
// beyond an edge at 0: a disc has none.
inline bool solidDraws(const SpanGeometry& g, int j, float squared)
{
    return (j >= g.from) & (j <= g.to) & (squared <= g.outerSquared) & !(squared < g.innerSquared)
           & !(squared >= g.beyondFront) & (squared >= g.beyondEdge);
}

// blend() of a ripple of one colour where it draws. An opaque colour keeps
// nothing of what lies below: blend() then gives the colour itself and
// full alpha. The geometry and colour are taken by value: the stores below
// cannot change them.
ROW_CLONES void laySolidSpan(const SpanGeometry g, const LaidColour c, const float* __restrict xs,
                             std::uint32_t* __restrict points)
{
    const Blocks blocks = blocksOf(g);
    if (c.rest == 0) {
        const std::uint32_t opaque = packedChannels(c.red, c.green, c.blue, c.alpha);
        for (int k = 0; k < blocks.lanes; ++k) {
            const int j = blocks.start + k;
            const float dx = xs[j] - g.centreX;
            points[j] = solidDraws(g, j, dx * dx + g.dySquared) ? opaque : points[j];
        }
        return;
    }
    for (int k = 0; k < blocks.lanes; ++k) {
        const int j = blocks.start + k;
        const float dx = xs[j] - g.centreX;
        const bool drawn = solidDraws(g, j, dx * dx + g.dySquared);
        const std::uint32_t point = points[j];
        const std::uint32_t below = point >> 24;
        const std::uint32_t u = c.rest * below;
        const std::uint32_t laid =
            packedChannels(c.red + over65025((point & 255) * u), c.green + over65025((point >> 8 & 255) * u),
                           c.blue + over65025((point >> 16 & 255) * u), c.alpha + over255(c.rest * below));
        points[j] = drawn ? laid : point;
    }
}

// The gradient position of a point of a ripple's gradient, as a table
// index: std::clamp(m, 0, 1) for every m drawn, and 0 for a NaN (not drawn),
// so every index lies in the table.
inline std::int32_t gradientIndex(float m)
{
    const float low = m > 0.0f ? m : 0.0f;
    const float clamped = low < 1.0f ? low : 1.0f;
    return static_cast<std::int32_t>(clamped * 65535.0f);
}

inline bool isFiniteValue(float m)
{
    return __builtin_fabsf(m) <= std::numeric_limits<float>::max();
}

// colourInFront() for a ring of the gradient across its width: whether each
// point of the span draws, and its gradient position. (Looked up in a loop
// of its own: the index clamped here would otherwise be taken apart into
// three addresses, and those cannot be gathered.)
ROW_CLONES void ringPositions(const SpanGeometry g, const float* __restrict xs, std::int32_t* __restrict drawn,
                              std::int32_t* __restrict positions)
{
    const Blocks blocks = blocksOf(g);
    for (int k = 0; k < blocks.lanes; ++k) {
        const int j = blocks.start + k;
        const float dx = xs[j] - g.centreX;
        const float squared = dx * dx + g.dySquared;
        const float h = __builtin_sqrtf(squared);
        const float m = (h - g.innerEdge) / g.width;
        drawn[j] = (j >= g.from) & (j <= g.to) & (squared <= g.outerSquared) & !(squared < g.innerSquared)
                   & (g.radius > h) & (h > g.innerEdge) & isFiniteValue(m);
        positions[j] = gradientIndex(m);
    }
}

// colourInside() for an endless ripple of gradient bands, each as wide as
// the ring, counted from the front inwards.
ROW_CLONES void bandPositions(const SpanGeometry g, const float* __restrict xs, std::int32_t* __restrict drawn,
                              std::int32_t* __restrict positions)
{
    const Blocks blocks = blocksOf(g);
    const float w = g.width;
    for (int k = 0; k < blocks.lanes; ++k) {
        const int j = blocks.start + k;
        const float dx = xs[j] - g.centreX;
        const float squared = dx * dx + g.dySquared;
        const float h = __builtin_sqrtf(squared);
        const float inward = g.radius - h;
        const float m = (inward - __builtin_floorf(inward / w) * w) / w;
        drawn[j] = (j >= g.from) & (j <= g.to) & (squared <= g.outerSquared) & !(squared < g.innerSquared)
                   & (g.radius > h) & isFiniteValue(m);
        positions[j] = gradientIndex(m);
    }
}

// Points whose colour lacks a component draw nothing.
ROW_CLONES void keepComplete(const std::uint32_t* __restrict masks, const std::int32_t* __restrict positions,
                             int lanes, std::uint32_t addedBits, std::int32_t* __restrict drawn)
{
    for (int k = 0; k < lanes; ++k)
        drawn[k] = drawn[k] & (((masks[positions[k]] | addedBits) & RGBData::MaskAll) == RGBData::MaskAll);
}

// blend() of each drawn point's colour of the gradient; with the linear
// fade every point takes the front's alpha (the colour's own masked off,
// the front's put in its place).
ROW_CLONES void layGradientColours(const std::int32_t* __restrict drawn, const std::int32_t* __restrict positions,
                                   const std::uint32_t* __restrict gradient, int lanes, std::uint32_t keptAlpha,
                                   std::uint32_t addedAlpha, std::uint32_t* __restrict points)
{
    for (int k = 0; k < lanes; ++k) {
        const std::uint32_t c = gradient[positions[k]];
        const std::uint32_t a = (c >> 24 & keptAlpha) | addedAlpha;
        const std::uint32_t laid = blendedPoint(points[k], c & 255, c >> 8 & 255, c >> 16 & 255, a);
        points[k] = drawn[k] != 0 ? laid : points[k];
    }
}

// The anti-aliased pixels of the row from their four sample points (one
// after the other, lanes apart), packed: pixelOf()'s mean of the four
// points' channels (red and blue summed side by side in the two halves of
// a word: four bytes never carry out of a half), with the alpha of the last.
ROW_CLONES void meansOfSamples(const std::uint32_t* __restrict points, int lanes, std::uint32_t* __restrict pixels)
{
    constexpr std::uint32_t Halves = 0x00FF00FF;
    const std::uint32_t* p0 = points;
    const std::uint32_t* p1 = points + lanes;
    const std::uint32_t* p2 = points + 2 * lanes;
    const std::uint32_t* p3 = points + 3 * lanes;
    for (int k = 0; k < lanes; ++k) {
        const std::uint32_t redBlue = (p0[k] & Halves) + (p1[k] & Halves) + (p2[k] & Halves) + (p3[k] & Halves);
        const std::uint32_t green = (p0[k] >> 8 & 255) + (p1[k] >> 8 & 255) + (p2[k] >> 8 & 255) + (p3[k] >> 8 & 255);
        pixels[k] = (redBlue >> 2 & 255) | (green >> 2) << 8 | (redBlue >> 18 & 255) << 16 | (p3[k] & 0xFF000000u);
    }
}

} // namespace

void RipplePreset::Renderer::colourRow(int y, int x0, int count, double phase, RGBData* out) const
{
    if (count <= 0)
        return;
    if (!complete(m_background, 0x0F)) {
        // Nothing is composited over an incomplete background.
        const RGBData untouched = backgroundAlone(m_background, m_parameters.value6 == 1);
        for (int k = 0; k < count; ++k)
            out[k] = untouched;
        return;
    }
    preparePhase(static_cast<float>(phase));
    // The points of at most RowRun pixels are held at once.
    for (int done = 0; done < count; done += RowRun) {
        const int run = std::min(RowRun, count - done);
        startRow(x0 + done, (run + RowBlock - 1) / RowBlock * RowBlock);
        for (const std::uint32_t i : m_drawOrder)
            drawOnRow(i, y, x0 + done, run);
        finishRow(run, out + done);
    }
}

void RipplePreset::Renderer::startRow(int x0, int lanes) const
{
    // The buffers only grow; the x of the points stay while the runs do.
    const bool antiAliased = m_parameters.value6 == 1;
    const int planes = antiAliased ? 4 : 1;
    const bool sameXs = m_rowX0 == x0 && m_rowLanes == lanes && m_rowPlanes == planes;
    m_rowLanes = lanes;
    m_rowPlanes = planes;
    m_rowXs.resize(2 * std::size_t(lanes));
    m_rowPoints.resize(std::size_t(lanes) * std::size_t(planes));
    m_rowColours.resize(std::size_t(lanes));
    m_rowDrawn.resize(std::size_t(lanes));
    m_rowPositions.resize(std::size_t(lanes));
    m_rowStarted.assign(std::size_t(lanes / RowBlock), 0);
    m_rowUnstarted = lanes / RowBlock;
    if (sameXs)
        return;
    // The x of the points of a pixel's left and right samples (the pixel's
    // own x without anti-aliasing), as pixelOf() adds them.
    m_rowX0 = x0;
    for (int k = 0; k < lanes; ++k) {
        const float x = static_cast<float>(std::int64_t(x0) + k);
        m_rowXs[std::size_t(k)] = antiAliased ? x + 0.25f : x;
        m_rowXs[std::size_t(lanes + k)] = x + 0.75f;
    }
}

void RipplePreset::Renderer::startBlocks(int start, int lanes) const
{
    // The sample points of a block start as the background once some ripple
    // may reach the block; the others show the background as they are.
    if (m_rowUnstarted == 0)
        return;
    const std::uint32_t background =
        packedChannels(m_background.red, m_background.green, m_background.blue, m_background.alpha);
    for (int block = start / RowBlock; block < (start + lanes) / RowBlock; ++block) {
        if (std::exchange(m_rowStarted[std::size_t(block)], 1))
            continue;
        --m_rowUnstarted;
        for (int p = 0; p < m_rowPlanes; ++p)
            std::fill_n(m_rowPoints.data() + std::size_t(p) * std::size_t(m_rowLanes) + std::size_t(block) * RowBlock,
                        RowBlock, background);
    }
}

void RipplePreset::Renderer::drawOnRow(std::uint32_t i, int y, int x0, int count) const
{
    // The outer span less the inner one: the pixels left and right of it.
    const RowSpans spans = spansOnRow(i, y, x0, count);
    if (spans.outerFrom > spans.outerTo)
        return;
    const bool hollow = spans.innerFrom <= spans.innerTo;
    const std::int64_t leftTo = hollow ? std::min(spans.outerTo, spans.innerFrom - 1) : spans.outerTo;
    if (spans.outerFrom <= leftTo)
        drawSpan(i, y, int(spans.outerFrom - x0), int(leftTo - x0));
    if (hollow) {
        const std::int64_t rightFrom = std::max(spans.outerFrom, spans.innerTo + 1);
        if (rightFrom <= spans.outerTo)
            drawSpan(i, y, int(rightFrom - x0), int(spans.outerTo - x0));
    }
}

void RipplePreset::Renderer::drawSpan(std::uint32_t i, int y, int from, int to) const
{
    // What the ripple draws where it reaches: one colour (types 0 and 2), a
    // ring or endless bands of the gradient (type 1); nothing of another
    // type or of an incomplete colour.
    const Front& front = m_fronts[i];
    const Ripple& ripple = m_ripples[i];
    const bool solid = front.uniform;
    if (solid ? !complete(front.colour, RGBData::MaskAll) : m_parameters.value8 != 1)
        return;
    if (!solid && m_packedGradient.empty())
        packGradient();
    const bool endless = m_parameters.value9 == 1;
    const std::uint32_t a = front.colour.alpha;
    const LaidColour laid{front.colour.red * a / 255, front.colour.green * a / 255, front.colour.blue * a / 255, a,
                          255 - a};
    const bool fade = m_parameters.value7 == 1;
    SpanGeometry g;
    g.centreX = float(ripple.x);
    g.outerSquared = front.outerSquared;
    g.innerSquared = front.innerSquared;
    g.radius = front.radius;
    g.innerEdge = front.radius - m_ringWidth;
    g.beyondFront = front.beyondFront;
    g.beyondEdge = endless ? 0.0f : front.beyondEdge;
    g.width = m_ringWidth;
    g.from = from;
    g.to = to;
    const Blocks blocks = blocksOf(g);
    startBlocks(blocks.start, blocks.lanes);
    const auto lanes = std::size_t(m_rowLanes);
    const auto start = std::size_t(blocks.start);
    std::int32_t* drawn = m_rowDrawn.data();
    std::int32_t* positions = m_rowPositions.data();
    for (int p = 0; p < m_rowPlanes; ++p) {
        // pixelOf()'s points in its order: the left samples top and bottom,
        // then the right ones.
        const float py = m_rowPlanes == 4 ? float(y) + ((p & 1) ? 0.75f : 0.25f) : float(y);
        const float dy = py - float(ripple.y);
        g.dySquared = dy * dy;
        const float* xs = m_rowXs.data() + std::size_t(p >> 1) * lanes;
        std::uint32_t* points = m_rowPoints.data() + std::size_t(p) * lanes;
        if (solid) {
            laySolidSpan(g, laid, xs, points);
            continue;
        }
        if (endless)
            bandPositions(g, xs, drawn, positions);
        else
            ringPositions(g, xs, drawn, positions);
        if (!m_gradientMasks.empty())
            keepComplete(m_gradientMasks.data(), positions + start, blocks.lanes, fade ? RGBData::MaskAlpha : 0,
                         drawn + start);
        layGradientColours(drawn + start, positions + start, m_packedGradient.data(), blocks.lanes, fade ? 0 : 255,
                           fade ? front.fadeAlpha : 0, points + start);
    }
}

void RipplePreset::Renderer::packGradient() const
{
    constexpr std::size_t Positions = 65536;
    m_packedGradient.resize(Positions);
    bool whole = true;
    for (std::size_t p = 0; p < Positions; ++p) {
        const RGBData& c = m_colours.at(static_cast<std::uint16_t>(p));
        m_packedGradient[p] = std::uint32_t(c.red) | std::uint32_t(c.green) << 8 | std::uint32_t(c.blue) << 16
                              | std::uint32_t(c.alpha) << 24;
        whole = whole && complete(c, RGBData::MaskAll);
    }
    if (whole)
        return;
    m_gradientMasks.resize(Positions);
    for (std::size_t p = 0; p < Positions; ++p)
        m_gradientMasks[p] = m_colours.at(static_cast<std::uint16_t>(p)).mask;
}

void RipplePreset::Renderer::finishRow(int count, RGBData* out) const
{
    const bool antiAliased = m_rowPlanes == 4;
    const std::uint32_t* colours = m_rowPoints.data();
    if (antiAliased) {
        meansOfSamples(m_rowPoints.data(), m_rowLanes, m_rowColours.data());
        colours = m_rowColours.data();
    }
    // A pixel no ripple may reach is the background composited alone.
    const RGBData untouched = backgroundAlone(m_background, antiAliased);
    // The six bytes of each colour, red first (the packed channels, then
    // temperature and mask), a block at a time.
    static_assert(std::endian::native == std::endian::little, "red is the low byte");
    const auto rest = static_cast<std::uint16_t>(untouched.temperature | untouched.mask << 8);
    const std::uint32_t background = packedChannels(untouched.red, untouched.green, untouched.blue, untouched.alpha);
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const std::uint8_t* started = m_rowStarted.data();
    for (int first = 0; first < count; first += RowBlock) {
        const int last = std::min(first + RowBlock, count);
        const bool reached = started[first / RowBlock] != 0;
        for (int k = first; k < last; ++k) {
            const std::uint32_t channels = reached ? colours[k] : background;
            std::memcpy(bytes + std::size_t(k) * sizeof(RGBData), &channels, sizeof(channels));
            std::memcpy(bytes + std::size_t(k) * sizeof(RGBData) + sizeof(channels), &rest, sizeof(rest));
        }
    }
}

int RipplePreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                    FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<RippleParameters>();
    FrameArrayTarget target;
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    const Renderer renderer(*parameters, target.size, fragment.getDuration(), parameters->colour);
    FrameArrayWriter writer(frameArrays);
    return renderFrameArray(target, fragment.getDuration(), folder, cancel, renderer, writer);
}

QImage RipplePreset::previewImage(const RippleParameters& parameters, int width, int height,
                                  const RGBData& background)
{
    const Renderer renderer(parameters, QSize(width, height), 10000, background);
    const double phase = 1.0 / (2.0 * std::max<std::uint32_t>(parameters.value4, 1));
    return renderPreviewImageAt(width, height, renderer, phase);
}

QPixmap RipplePreset::previewPixmap(const RippleParameters& parameters, int width, int height)
{
    return QPixmap::fromImage(previewImage(parameters, width, height, parameters.colour));
}

QString RipplePreset::describe(const RippleParameters& parameters)
{
    QString text = PresetUtils::describeStops(parameters.gradient);
    const QString timing = parameters.timingFlag ? QObject::tr("Period %1s").arg(parameters.timing / 1000.0)
                                                 : QObject::tr("Count %1").arg(parameters.timing);
    const QString antiAliasing = parameters.value6 == 1   ? QObject::tr("Enabled")
                                 : parameters.value6 == 0 ? QObject::tr("Disabled")
                                                          : QString();
    const QString fade = parameters.value7 == 1        ? QObject::tr("Linear")
                         : parameters.value7 == 0xFFFF ? QObject::tr("Invalid")
                                                       : QString();
    const QString type = parameters.value8 == 1   ? QObject::tr("Gradient")
                         : parameters.value8 == 0 ? QObject::tr("Solid")
                                                  : QString();
    const QString infinite = parameters.value9 == 1   ? QObject::tr("Yes")
                             : parameters.value9 == 0 ? QObject::tr("No")
                                                      : QString();
    text += QObject::tr("%1, Anti-aliasing %2, Ripple fade %3, Ripples %4, Speed %5, Width %6, Ripple type %7, "
                        "Ripple lifetime %8, Position seed %9, Infinite %10")
                .arg(timing, antiAliasing, fade)
                .arg(parameters.value4)
                .arg(double(parameters.value2))
                .arg(parameters.value3)
                .arg(type)
                .arg(parameters.value1)
                .arg(parameters.value5)
                .arg(infinite);
    return text;
}
