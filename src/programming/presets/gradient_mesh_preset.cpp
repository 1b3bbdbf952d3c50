/*
 * Renders an animated mesh: a grid of nodes, each with a looping gradient and a weight, where a
 * pixel blends the four nodes around it. The Renderer's constructor makes all the random draws
 * from the seed in the parameters, so equal parameters give equal nodes. For each phase,
 * preparePhase caches the node colours and weights; colourAt blends one pixel from them and
 * colourRow a whole row, with matching arithmetic. rebuildFrameArray and the previews drive a
 * Renderer, while makeRandomElement only fills in parameters.
 */
#include "programming/presets/gradient_mesh_preset.h"

#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_fragment.h"
#include "programming/frame_array_render.h"
#include "model/core/colour_generator.h"
#include "programming/presets/preset_utils.h"
#include "playback/row_clones.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr double TwoPi = 6.283185307179586;

// A draw in [0, 1): (state - 1) / 2147483646.
double unit(PresetUtils::MinStd& engine)
{
    for (;;) {
        // A state of 1 gives 0. A result of 1.0 would be thrown away and drawn again, which keeps
        // the range half-open for the callers.
        const double u = (engine.next() - 1) / 2147483646.0;
        if (u < 1.0)
            return u;
    }
}

std::uint16_t position(double fraction)
{
    // The signed 64-bit step and the mask make fractions outside 0..1 wrap around instead of
    // stopping at the ends: 1.5 gives 98302, which wraps to 32766, and -0.25 gives 49153.
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(fraction * 65535.0) & 0xFFFF);
}

// Red, green and blue in the low three bytes of `rgb`; opaque, all set.
inline RGBData packedColour(std::uint32_t rgb)
{
    static_assert(std::endian::native == std::endian::little, "red is the low byte");
    // Assembled in a register: byte stores into the result cost more than
    // the arithmetic here.
    const std::uint64_t packed = rgb | std::uint64_t(0xFF) << 24 | std::uint64_t(0x80) << 32
                                 | std::uint64_t(RGBData::MaskAll) << 40;
    RGBData out;
    // Copies raw bytes, so the shifts above have to match the member order of RGBData, and its
    // size must not exceed the eight bytes of `packed`.
    std::memcpy(static_cast<void*>(&out), &packed, sizeof(out));
    return out;
}

} // namespace

GradientMeshPreset::Renderer::Renderer(const GradientMeshParameters& parameters, QSize size)
    : m_parameters(parameters)
    , m_width(std::max(size.width(), 0))
    , m_height(std::max(size.height(), 0))
    , m_columns(std::clamp<std::uint32_t>(parameters.value1, 1, MaxNodesPerSide))
    , m_rows(std::clamp<std::uint32_t>(parameters.value2, 1, MaxNodesPerSide))
{
    // One generator serves all nodes in turn, so the order and number of draws below are part of
    // the look: an added or dropped draw changes every node after it.
    const std::vector<RGBData>& colours = parameters.colours;
    const bool gradientColours = parameters.option1 != 0;
    const std::uint32_t stops = std::min<std::uint32_t>(parameters.value3, MaxStopsPerNode);
    // Limits a stop's total movement to nine tenths of the gap between stops, so neighbours cannot
    // swap. With value4 at 65536 and 3 stops, the gap is 0.25 and the jitter 0.225, which moves a
    // stop by at most 0.1125 either way.
    const double jitter = std::min<std::uint32_t>(parameters.value4, 65536) * 0.9 / 65536.0 / (stops + 1);
    // Stays just under 0.7, so a node's weight does not fall below about 0.3 and the blend has
    // something to divide by.
    const double depth = std::min<std::uint32_t>(parameters.value5, 65535) * 0.7 / 65536.0;
    const bool pulsing = parameters.option2 != 0;

    ColourGradient listGradient;
    if (gradientColours && !colours.empty()) {
        const std::size_t c = colours.size();
        // Spreads the colours evenly from end to end: three land at 0, 32767 and 65535. A single
        // colour sits at 0, which avoids dividing by zero.
        for (std::size_t i = 0; i < c; ++i)
            listGradient.insertStop(c > 1 ? static_cast<std::uint16_t>((i * 65535u) / (c - 1)) : 0, colours[i]);
    }
    PresetUtils::MinStd engine(parameters.value7);
    auto drawColour = [&]() -> RGBData {
        // Drawn before the checks, so a colour costs one draw even when the list is empty.
        const double u = unit(engine);
        if (gradientColours)
            return listGradient.getColourAt(position(u));
        if (colours.empty())
            return PresetUtils::FrameBlack;
        // With five colours, u = 0.7 gives 3.5 and picks index 3. The minimum guards against
        // rounding up to the size.
        return colours[std::min<std::size_t>(static_cast<std::size_t>(u * colours.size()), colours.size() - 1)];
    };

    // Every pixel of a column (and of a row) lies between the same nodes.
    if (m_width <= MaxSpanTable) {
        m_spansX.resize(std::size_t(m_width));
        for (int x = 0; x < m_width; ++x)
            m_spansX[std::size_t(x)] = spanOf(m_columns, x, m_width);
    }
    if (m_height <= MaxSpanTable) {
        m_spansY.resize(std::size_t(m_height));
        for (int y = 0; y < m_height; ++y)
            m_spansY[std::size_t(y)] = spanOf(m_rows, y, m_height);
    }
    m_nodes.resize(std::size_t(m_columns) * m_rows);
    for (MeshNode& node : m_nodes) {
        const RGBData colour = drawColour();
        // The same colour at both ends lets the loop close without a jump.
        node.gradient.insertStop(0, colour);
        node.gradient.insertStop(65535, colour);
        for (std::uint32_t i = 1; i <= stops; ++i) {
            // Position and colour are drawn into locals, one after the other, because C++ does not
            // fix the order in which call arguments are evaluated.
            const double u = unit(engine);
            const RGBData stop = drawColour();
            node.gradient.insertStop(position(double(i) / (stops + 1) + (u - 0.5) * jitter), stop);
        }
        const double u = unit(engine);
        // When pulsing, this is the swing that preparePhase applies; otherwise it is the final
        // weight, between 1 - depth and 1. The number is drawn in both cases, so switching option2
        // leaves the phases and the later nodes unchanged.
        node.influence = pulsing ? depth : u * depth + (1.0 - depth);
        node.phase = unit(engine);
    }
}

int GradientMeshPreset::Renderer::frameCount(int durationMs) const
{
    return framesPerCycle(m_parameters.timingFlag ? 1 : 0, m_parameters.timing, durationMs);
}

void GradientMeshPreset::Renderer::preparePhase(double phase) const
{
    // The cache holds a single phase, and exact equality suffices because a near miss is merely
    // computed again. The emptiness test covers the first call. As const methods write this cache,
    // threads must not call into the same Renderer at once.
    if (phase == m_cachedPhase && !m_cachedColours.empty())
        return;
    m_cachedColours.resize(m_nodes.size());
    m_cachedInfluence.resize(m_nodes.size());
    const std::uint16_t at = position(phase);
    const bool pulsing = m_parameters.option2 != 0;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const MeshNode& node = m_nodes[i];
        const RGBData colour = node.gradient.getColourAt(at);
        m_cachedColours[i] = {double(colour.red), double(colour.green), double(colour.blue)};
        const double w = node.influence;
        // Maps the sine to 0..1 and scales it by w, so the weight swings between 1 - w and 1: with
        // w = 0.6 it runs from 0.4 through 0.7 to 1. value6 is the number of swings per unit of
        // phase.
        m_cachedInfluence[i] =
            pulsing ? 1.0 - w + w * (std::sin(TwoPi * (node.phase + m_parameters.value6 * phase)) + 1.0) / 2.0 : w;
    }
    m_cachedPhase = phase;
}

RGBData GradientMeshPreset::Renderer::nodeColourAt(std::uint32_t column, std::uint32_t row, double phase) const
{
    if (column >= m_columns || row >= m_rows)
        return PresetUtils::FrameBlack;
    // Reads the node's gradient directly, without the cache and without the influence.
    return m_nodes[std::size_t(row) * m_columns + column].gradient.getColourAt(position(phase));
}

GradientMeshPreset::Renderer::Span GradientMeshPreset::Renderer::spanOf(std::uint32_t nodes, int coordinate, int extent)
{
    Span span;
    // One node leaves nothing to interpolate, and an empty extent would divide by zero below.
    if (nodes < 2 || extent <= 0)
        return span;
    // Divides by the extent and not by extent - 1, so the last pixel falls short of the last node.
    // With 3 nodes over 10 pixels, coordinate 7 gives 1.4: nodes 1 and 2 with fraction 0.4.
    const double f = std::clamp(double(nodes - 1) * coordinate / extent, 0.0, double(nodes - 1));
    span.first = std::min(static_cast<std::uint32_t>(f), nodes - 1);
    // At the far edge both indexes name the last node and the fraction is 0, so no index leaves
    // the grid.
    span.second = std::min(span.first + 1, nodes - 1);
    span.fraction = f - span.first;
    return span;
}

GradientMeshPreset::Renderer::Span GradientMeshPreset::Renderer::spanX(int x) const
{
    // Coordinates outside the table are computed by the same function that filled it, so both ways
    // agree.
    return x >= 0 && std::size_t(x) < m_spansX.size() ? m_spansX[std::size_t(x)] : spanOf(m_columns, x, m_width);
}

GradientMeshPreset::Renderer::Span GradientMeshPreset::Renderer::spanY(int y) const
{
    return y >= 0 && std::size_t(y) < m_spansY.size() ? m_spansY[std::size_t(y)] : spanOf(m_rows, y, m_height);
}

RGBData GradientMeshPreset::Renderer::colourAt(int x, int y, double phase) const
{
    // blend reads only the cache, so the phase has to be prepared first.
    preparePhase(phase);
    return blend(spanX(x), spanY(y));
}

namespace {

// Pixels of a row blended together: the ones between the same two node columns.
constexpr int SegmentPixels = 256;

// The four nodes around a segment of a row: influence and colour, in the
// order blend() adds them (top left, top right, bottom left, bottom right).
struct SegmentNodes
{
    double influence[4];
    double colour[4][3];
};

// blend()'s arithmetic for the pixels of one segment, side by side: the same
// weights, the same additions in the same order, the same division. The
// sums are never negative (colours, fractions and influences are not), so
// the whole value truncates in 32 bits as it does in 64.
ROW_CLONES void blendSegment(const SegmentNodes& nodes, const double* fractions, int count, double fy,
                                   std::uint32_t* __restrict packed)
{
    for (int k = 0; k < count; ++k) {
        const double fx = fractions[k];
        // The four weights add up to 1: fx = 0.25 and fy = 0.5 give 0.375, 0.125, 0.375 and 0.125.
        const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        double sum0 = 0;
        double sum1 = 0;
        double sum2 = 0;
        double total = 0;
        for (int n = 0; n < 4; ++n) {
            const double w = nodes.influence[n] * weights[n];
            sum0 += nodes.colour[n][0] * w;
            sum1 += nodes.colour[n][1] * w;
            sum2 += nodes.colour[n][2] * w;
            // The influences change the sum of the weights, so the colours are divided by this
            // total to get a true mean.
            total += w;
        }
        // Has to equal the value in blend(), or colourRow and colourAt could differ by one step
        // for the same pixel.
        constexpr double Slack = 1e-7;
        const auto red = static_cast<std::int32_t>(std::min(sum0 / total + Slack, 255.0));
        const auto green = static_cast<std::int32_t>(std::min(sum1 / total + Slack, 255.0));
        const auto blue = static_cast<std::int32_t>(std::min(sum2 / total + Slack, 255.0));
        packed[k] = total > 0 ? std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16 : 0u;
    }
}

} // namespace

void GradientMeshPreset::Renderer::colourRow(int y, int x0, int count, double phase, RGBData* out) const
{
    preparePhase(phase);
    // All pixels of the row share one vertical span, so it is looked up once.
    const Span sy = spanY(y);
    double fractions[SegmentPixels];
    std::uint32_t packed[SegmentPixels];
    for (int k = 0; k < count;) {
        // The run of pixels from k on between the same node columns.
        // Read from the table straight where the run lies within it.
        const bool inTable = x0 + k >= 0 && std::int64_t(x0) + count <= std::int64_t(m_spansX.size());
        // The test covers the row up to its end, not just this run, so table[n] stays inside the
        // table for each k + n below count.
        const Span* table = inTable ? m_spansX.data() + (x0 + k) : nullptr;
        const Span sx = inTable ? table[0] : spanX(x0 + k);
        fractions[0] = sx.fraction;
        int n = 1;
        for (; n < SegmentPixels && k + n < count; ++n) {
            const Span next = inTable ? table[n] : spanX(x0 + k + n);
            // A new node column ends the run, because blendSegment works with one set of four
            // nodes.
            if (next.first != sx.first || next.second != sx.second)
                break;
            fractions[n] = next.fraction;
        }
        // Nodes are stored row by row. This order has to match the weights in blendSegment: top
        // left, top right, bottom left, bottom right.
        const std::size_t corners[4] = {
            std::size_t(sy.first) * m_columns + sx.first, std::size_t(sy.first) * m_columns + sx.second,
            std::size_t(sy.second) * m_columns + sx.first, std::size_t(sy.second) * m_columns + sx.second};
        SegmentNodes nodes;
        for (int c = 0; c < 4; ++c) {
            nodes.influence[c] = m_cachedInfluence[corners[c]];
            for (int channel = 0; channel < 3; ++channel)
                nodes.colour[c][channel] = m_cachedColours[corners[c]][std::size_t(channel)];
        }
        blendSegment(nodes, fractions, n, sy.fraction, packed);
        for (int j = 0; j < n; ++j)
            out[k + j] = packedColour(packed[j]);
        // n is at least 1, so each round makes progress, even when neighbouring pixels share no
        // nodes.
        k += n;
    }
}

RGBData GradientMeshPreset::Renderer::blend(const Span& sx, const Span& sy) const
{
    const std::uint32_t x0 = sx.first;
    const std::uint32_t x1 = sx.second;
    const std::uint32_t y0 = sy.first;
    const std::uint32_t y1 = sy.second;
    const double fx = sx.fraction;
    const double fy = sy.fraction;
    // The reference version of the arithmetic in blendSegment; change the corner order, the
    // weights or the order of additions in both places together.
    const std::size_t nodes[4] = {std::size_t(y0) * m_columns + x0, std::size_t(y0) * m_columns + x1,
                                  std::size_t(y1) * m_columns + x0, std::size_t(y1) * m_columns + x1};
    const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    double sum[3] = {0, 0, 0};
    double total = 0;
    for (int k = 0; k < 4; ++k) {
        const double w = m_cachedInfluence[nodes[k]] * weights[k];
        const auto& c = m_cachedColours[nodes[k]];
        sum[0] += c[0] * w;
        sum[1] += c[1] * w;
        sum[2] += c[2] * w;
        total += w;
    }
    // Remains 0, an opaque black, when the weights add up to nothing.
    std::uint32_t packed = 0;
    if (total > 0) {
        // A whole value must not truncate to the one below through rounding
        // in the weights.
        constexpr double Slack = 1e-7;
        packed = static_cast<std::uint32_t>(std::min(sum[0] / total + Slack, 255.0))
                 | static_cast<std::uint32_t>(std::min(sum[1] / total + Slack, 255.0)) << 8
                 | static_cast<std::uint32_t>(std::min(sum[2] / total + Slack, 255.0)) << 16;
    }
    return packedColour(packed);
}

int GradientMeshPreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                          FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<GradientMeshParameters>();
    FrameArrayTarget target;
    // -1 reports that the element holds no mesh parameters or that no render target could be
    // resolved; nothing is rendered.
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    // Built once for all frames, so the node draws are made a single time and the frames differ
    // only by phase.
    const Renderer renderer(*parameters, target.size);
    FrameArrayWriter writer(frameArrays);
    return renderFrameArray(target, fragment.getDuration(), folder, cancel, renderer, writer);
}

QImage GradientMeshPreset::previewImage(const GradientMeshParameters& parameters, int width, int height)
{
    const Renderer renderer(parameters, QSize(width, height));
    return renderPreviewImage(width, height, renderer);
}

QPixmap GradientMeshPreset::previewPixmap(const GradientMeshParameters& parameters, int width, int height)
{
    return QPixmap::fromImage(previewImage(parameters, width, height));
}

void GradientMeshPreset::makeRandomElement(TimelineEl& element)
{
    // Has to precede parametersAs, which looks for mesh parameters in the element.
    element.resetParameters(TimelineElGradientMesh);
    auto* parameters = element.parametersAs<GradientMeshParameters>();
    if (!parameters)
        return;
    // A generator of its own: seeding the process-wide one would disturb
    // every other user of it, renders on the build workers among them.
    std::minstd_rand random(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ std::chrono::system_clock::now().time_since_epoch().count()));
    auto draw = [&random]() { return static_cast<std::uint32_t>(random() & 0x7FFFFFFF); };
    const std::uint32_t r1 = draw();
    const std::uint32_t r2 = draw();
    const std::uint32_t r3 = draw();
    // The style, 0 to 4, selects the grid shape in the switch at the end; count is 2 to 7 colours.
    const std::uint32_t style = r1 % 5;
    const std::uint32_t count = r2 % 6 + 2;
    if (style == 4 && r3 % 2 == 0) {
        const std::uint32_t a = draw();
        const std::uint32_t b = draw();
        // The start hue `a` once chose the pastel set's base; the pastel
        // parameters draw their own base, so only the draw order keeps it.
        (void)a;
        parameters->colours = PresetTemplates::ColourGenerator::generate(
            PresetTemplates::ColourGenerator::pastelSpread(static_cast<int>(count), static_cast<int>(b)));
    } else {
        parameters->colours = PresetTemplates::ColourGenerator::generate(
            PresetTemplates::ColourGenerator::spreadHues(static_cast<int>(count), static_cast<int>(draw())));
    }
    parameters->timingFlag = false;
    parameters->timing = 1;
    // Gives 2 to 9 stops per node.
    parameters->value3 = static_cast<std::uint16_t>(draw() % 8 + 2);
    parameters->value4 = draw() % 65536;
    parameters->option1 = 0;
    parameters->value5 = draw() % 65536;
    parameters->option2 = 0;
    parameters->value6 = 1;
    // Gives 1 to 65534, so the seed is not 0 and fits into 16 bits.
    parameters->value7 = static_cast<std::uint16_t>(draw() % 65534 + 1);
    // Makes a long, narrow grid: one side has 6 to 13 nodes, the other `across`, and the parity of
    // `a` decides which. With across = 1, k = 9 and an odd `a`, the grid is 1 by 9. It also
    // redraws option1, so the colours may come from the blended list.
    auto line = [&](std::uint16_t across) {
        const std::uint32_t a = draw();
        const auto k = static_cast<std::uint16_t>(draw() % 8 + 6);
        parameters->value1 = a % 2 == 0 ? k : across;
        parameters->value2 = a % 2 == 0 ? across : k;
        parameters->option1 = static_cast<std::uint8_t>(draw() & 1);
    };
    // Runs after the general settings, since some branches replace values set above. Each branch
    // sets both value1 and value2.
    switch (style) {
    case 0: {
        const bool even = draw() % 2 == 0;
        parameters->value1 = even ? 2 : 1;
        parameters->value2 = even ? 1 : 2;
        break;
    }
    case 1:
        // Two nodes per side, so every pixel blends the same four nodes.
        parameters->value1 = parameters->value2 = 2;
        break;
    case 2:
        line(1);
        break;
    case 3:
        line(2);
        break;
    // Style 4, the one remaining value of r1 % 5: a square grid of 6 to 13 nodes per side.
    default: {
        const auto k = static_cast<std::uint16_t>(draw() % 8 + 6);
        parameters->value1 = parameters->value2 = k;
        // Replaces the earlier draw with one of the extremes: 0 leaves the stops evenly spaced,
        // 65536 gives them the full jitter.
        parameters->value4 = (draw() % 2) * 65536;
        if (!parameters->colours.empty()) {
            RGBData& first = parameters->colours.front();
            first.red = first.green = first.blue = 0;
            // Marks the three channels as set, so that the zeros count as black and not as missing
            // values.
            first.mask |= RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
        }
        break;
    }
    }
}
