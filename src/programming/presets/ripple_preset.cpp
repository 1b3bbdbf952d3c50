#include "programming/presets/ripple_preset.h"

#include "model/programming/ripple_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "programming/frame_array_render.h"
#include "programming/presets/preset_utils.h"

#include <QObject>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

const RGBData Transparent{0, 0, 0, 0xFF, 0x80, 0x18};

bool complete(const RGBData& colour, std::uint8_t bits)
{
    return (colour.mask & bits) == bits;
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
        if (front.uniform)
            front.colour = colourInside(m_ripples[i], front.age, front.radius, front.radius);
        front.fadeAlpha = static_cast<std::uint8_t>(
            255 - (static_cast<std::uint32_t>(std::clamp(front.age / m_lifeFraction, 0.0f, 1.0f) * 65535.0f) >> 8));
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
        return static_cast<std::uint32_t>(std::clamp(front.age / m_lifeFraction, 0.0f, 1.0f) * 65535.0f) < 256;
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
        const auto v = static_cast<std::uint32_t>(std::clamp(e / m_lifeFraction, 0.0f, 1.0f) * 65535.0f);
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

[[gnu::always_inline]] inline RipplePreset::Renderer::Channels
RipplePreset::Renderer::compositeAmong(float px, float py, std::uint64_t candidates) const
{
    // composite() over fewer ripples: the ones left out draw nothing here.
    std::uint32_t R = m_background.red;
    std::uint32_t G = m_background.green;
    std::uint32_t B = m_background.blue;
    std::uint32_t A = m_background.alpha;
    RGBData c;
    if (m_opaqueFront) {
        // Newest first until an opaque one, then blended oldest first.
        RGBData* colours = m_sampleColours.data();
        std::uint64_t drawn = 0;
        for (std::uint64_t rest = candidates; rest;) {
            const int k = 63 - std::countl_zero(rest);
            rest &= ~(std::uint64_t(1) << k);
            if (drawsAt(m_drawOrder[std::size_t(k)], px, py, colours[k])) {
                drawn |= std::uint64_t(1) << k;
                if (colours[k].alpha == 255)
                    break;
            }
        }
        for (; drawn; drawn &= drawn - 1)
            blend(colours[std::countr_zero(drawn)], R, G, B, A);
    } else {
        for (; candidates; candidates &= candidates - 1) {
            if (drawsAt(m_drawOrder[std::size_t(std::countr_zero(candidates))], px, py, c))
                blend(c, R, G, B, A);
        }
    }
    return Channels{std::min<std::uint32_t>(R, 255), std::min<std::uint32_t>(G, 255), std::min<std::uint32_t>(B, 255),
                    std::min<std::uint32_t>(A, 255)};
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
    std::memcpy(&out, &bytes, sizeof(out));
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

RGBData RipplePreset::Renderer::pixelColourAmong(int x, int y, std::uint64_t candidates) const
{
    // pixelOf() on the channels themselves: the same sums without packing
    // each point's colour.
    if (m_parameters.value6 != 1) {
        const Channels c = compositeAmong(float(x), float(y), candidates);
        return packed(c.red, c.green, c.blue, c.alpha);
    }
    std::uint32_t sum[3] = {0, 0, 0};
    Channels last{};
    for (const auto& [ox, oy] : {std::pair{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.25f}, {0.75f, 0.75f}}) {
        last = compositeAmong(float(x) + ox, float(y) + oy, candidates);
        sum[0] += last.red;
        sum[1] += last.green;
        sum[2] += last.blue;
    }
    return RGBData{static_cast<std::uint8_t>(sum[0] >> 2), static_cast<std::uint8_t>(sum[1] >> 2),
                   static_cast<std::uint8_t>(sum[2] >> 2), static_cast<std::uint8_t>(last.alpha),
                   m_background.temperature,
                   static_cast<std::uint8_t>(m_background.mask | RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue)};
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

void RipplePreset::Renderer::colourRow(int y, int x0, int count, double phase, RGBData* out) const
{
    if (count <= 0)
        return;
    const float t = static_cast<float>(phase);
    const bool antiAliased = m_parameters.value6 == 1;
    // A pixel no ripple reaches composites to the background alone.
    RGBData untouched = m_background;
    if (antiAliased)
        untouched.mask = static_cast<std::uint8_t>(untouched.mask | RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue);
    if (!complete(m_background, 0x0F)) {
        for (int k = 0; k < count; ++k)
            out[k] = untouched;
        return;
    }
    preparePhase(t);
    // A pixel is reached by a ripple whose outer span holds it and whose
    // inner span (well inside a ring) does not: counted, or, with at most 64
    // ripples alive, its bit kept.
    const bool byBits = m_drawOrder.size() <= 64;
    m_reach.assign(byBits ? 0 : std::size_t(count), 0);
    m_candidates.assign(byBits ? std::size_t(count) : 0, 0);
    std::int32_t* reach = m_reach.data();
    std::uint64_t* candidates = m_candidates.data();
    for (std::size_t k = 0; k < m_drawOrder.size(); ++k) {
        const RowSpans spans = spansOnRow(m_drawOrder[k], y, x0, count);
        if (byBits) {
            // The outer span less the inner one: the pixels left and right of it.
            const std::uint64_t bit = std::uint64_t(1) << k;
            const bool hollow = spans.innerFrom <= spans.innerTo;
            const std::int64_t leftTo = hollow ? std::min(spans.outerTo, spans.innerFrom - 1) : spans.outerTo;
            for (auto x = spans.outerFrom; x <= leftTo; ++x)
                candidates[x - x0] |= bit;
            for (auto x = hollow ? std::max(spans.outerFrom, spans.innerTo + 1) : leftTo + 1; x <= spans.outerTo; ++x)
                candidates[x - x0] |= bit;
        } else {
            for (auto x = spans.outerFrom; x <= spans.outerTo; ++x)
                reach[x - x0] += 1;
            for (auto x = spans.innerFrom; x <= spans.innerTo; ++x)
                reach[x - x0] -= 1;
        }
    }
    if (byBits) {
        for (int k = 0; k < count; ++k)
            out[k] = candidates[k] ? pixelColourAmong(x0 + k, y, candidates[k]) : untouched;
        return;
    }
    for (int k = 0; k < count; ++k)
        out[k] = reach[k] > 0 ? pixelColour(x0 + k, y) : untouched;
}

int RipplePreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                    const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<RippleParameters>();
    FrameArrayTarget target;
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    const Renderer renderer(*parameters, target.size, fragment.getDuration(), parameters->colour);
    FrameArrayWriter writer;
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
