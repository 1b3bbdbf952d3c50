/*
 * Turns fractal noise into gradient colours, one pixel, one row or one stretch of frames at a
 * time. The constructor fixes the seeded offsets, the rate and the per-column tables; timeOf then
 * maps a phase to z, the octaves are summed, and the sum picks a gradient position. The row and
 * stretch paths repeat colourAt's arithmetic, so a change to the formula in one belongs in the
 * others too. Const methods share mutable scratch buffers and prepared z values, so one renderer
 * serves one thread at a time.
 */
#include "programming/presets/gradient_noise_preset.h"

#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "playback/noise_functions.h"
#include "playback/row_clones.h"
#include "programming/frame_array_render.h"
#include "programming/presets/preset_utils.h"

#include <QObject>

#include <algorithm>
#include <cmath>

GradientNoisePreset::Renderer::Renderer(const PerlinNoiseParameters& parameters, QSize size)
    : m_parameters(parameters)
    , m_width(std::max(size.width(), 0))
    , m_height(std::max(size.height(), 0))
    , m_colours(parameters.gradient)
{
    // Seeds 0 and 1 give the same offsets. X is drawn before y, and swapping the draws would move
    // the pattern of existing seeds.
    PresetUtils::MinStd engine(parameters.value4 < 2 ? 1 : parameters.value4);
    m_offsetX = static_cast<std::int32_t>(PresetUtils::uniformInt(engine, 0, 511));
    m_offsetY = static_cast<std::int32_t>(PresetUtils::uniformInt(engine, 0, 511));
    // A rate of 0 would divide by zero in the loop blend.
    m_rate = std::isfinite(parameters.scale3) && parameters.scale3 > 0.0f ? parameters.scale3 : 1.0f;
    // The phase shift counts in degrees of one loop: 90 at a rate of 2 starts at z = 90 * 2 / 360
    // = 0.5.
    m_z0 = static_cast<float>(parameters.value1) * m_rate / 360.0f;
    m_depth = std::min<std::uint32_t>(parameters.value2, MaxDepth);
    // An unknown noise type draws with improved noise.
    m_noise = parameters.value3 == 1 ? &simplexNoise3 : &improvedNoise3;
    // The columns' x parts, for matrices of any width met in practice.
    constexpr int MaxPreparedColumns = 8192;
    if (m_noise == &improvedNoise3 && m_depth > 0 && m_width <= MaxPreparedColumns) {
        // Stored octave after octave, so that a run of neighbouring columns at one octave is a
        // contiguous slice that the row functions can read directly.
        m_columns.resize(std::size_t(m_depth) * std::size_t(m_width));
        for (int x = 0; x < m_width; ++x) {
            const float px = columnCoordinate(x);
            float frequency = 1.0f;
            for (std::uint32_t i = 0; i < m_depth; ++i) {
                m_columns[std::size_t(i) * std::size_t(m_width) + std::size_t(x)] =
                    prepareImprovedNoiseAxis(px * frequency);
                frequency *= 2.0f;
            }
        }
    }
    // all_of is true for an empty range, so the emptiness test is what keeps a missing table from
    // counting as finite.
    m_columnsFinite =
        !m_columns.empty()
        && std::all_of(m_columns.begin(), m_columns.end(), [](const ImprovedNoiseZ& c) { return c.finite; });
    if (m_noise == &simplexNoise3 && m_depth > 0 && m_width <= MaxPreparedColumns) {
        m_simplexColumns.resize(std::size_t(m_depth) * std::size_t(m_width));
        for (int x = 0; x < m_width; ++x) {
            const float px = columnCoordinate(x);
            float frequency = 1.0f;
            for (std::uint32_t i = 0; i < m_depth; ++i) {
                // The same product that simplexRow forms for runs outside the table, so both
                // routes give a column the same coordinate.
                m_simplexColumns[std::size_t(i) * std::size_t(m_width) + std::size_t(x)] = px * frequency;
                frequency *= 2.0f;
            }
        }
    }
}

float GradientNoisePreset::Renderer::columnCoordinate(int x) const
{
    const float xScale = m_parameters.scale1;
    // A negative scale steps one noise unit a pixel, whatever the matrix size. Otherwise the scale
    // is the number of units across the whole width: scale 4 on 200 columns puts x = 50 at 1.0,
    // before the offset is added.
    const float px = xScale < 0.0f ? float(x) : (m_width > 0 ? xScale * float(x) / float(m_width) : 0.0f);
    return px + float(m_offsetX);
}

float GradientNoisePreset::Renderer::rowCoordinate(int y) const
{
    const float yScale = m_parameters.scale2;
    const float py = yScale < 0.0f ? float(y) : (m_height > 0 ? yScale * float(y) / float(m_height) : 0.0f);
    return py + float(m_offsetY);
}

// Besides returning z, this leaves m_now and m_before prepared for improved noise, so it has to
// run before either is read.
float GradientNoisePreset::Renderer::timeOf(double phase) const
{
    float z = static_cast<float>(phase * m_rate + m_z0);
    // One subtraction is enough while phase and shift each add at most one rate. With rate 2 and
    // shift 0.5, phase 0.9 gives 2.3, which wraps to 0.3.
    if (z > m_rate)
        z -= m_rate;
    // The prepared z starts as NaN, which equals nothing, so the first call always prepares.
    // Pixels of the same frame then reuse the result.
    if (m_noise == &improvedNoise3 && !(z == m_preparedZ)) {
        m_now = prepareImprovedNoiseZ(z);
        m_before = prepareImprovedNoiseZ(z - m_rate);
        m_preparedZ = z;
    }
    return z;
}

int GradientNoisePreset::Renderer::frameCount(int durationMs) const
{
    return framesPerCycle(m_parameters.timingFlag ? 1 : 0, m_parameters.timing, durationMs);
}

RGBData GradientNoisePreset::Renderer::colourAt(int x, int y, double phase) const
{
    // With a depth of 0 this value stands, and the pixel takes the middle of the gradient.
    float v = 0.5f;
    if (m_depth > 0) {
        const float px = columnCoordinate(x);
        const float py = rowCoordinate(y);
        const float z = timeOf(phase);
        float sum = 0.0f;
        float frequency = 1.0f;
        float amplitude = 1.0f;
        // Improved noise prepares the two z values once and shares x and y.
        const bool improved = m_noise == &improvedNoise3;
        // Each octave doubles the x and y frequency and halves the amplitude. The z value is not
        // scaled, which is why one prepared pair serves all octaves.
        for (std::uint32_t i = 0; i < m_depth; ++i) {
            const float fx = px * frequency;
            const float fy = py * frequency;
            float a = 0.0f;
            float b = 0.0f;
            if (improved) {
                const NoisePair pair = improvedNoise3Pair(fx, fy, m_now, m_before);
                a = pair.first;
                b = pair.second;
            } else {
                a = m_noise(fx, fy, z);
                b = m_noise(fx, fy, z - m_rate);
            }
            // Crossfades the noise at z with the noise one loop earlier. At z = 0 only a counts
            // and at z = rate only b, and both are then sampled at noise z 0, so the ends of the
            // loop meet. With rate 2 and z = 0.5 the mix is 0.75 a + 0.25 b.
            const float n = ((m_rate - z) * a + z * b) / m_rate;
            sum += n * amplitude;
            frequency *= 2.0f;
            amplitude *= 0.5f;
        }
        v = (sum + 1.0f) * 0.5f;
    }
    // Summed octaves can leave -1 to 1, so v is clamped at both ends. The negated test also turns
    // NaN into 0, which a plain v < 0 would let through to the integer cast. A sum of 0.5 gives v
    // = 0.75 and position 49151.
    if (!(v >= 0.0f))
        v = 0.0f;
    v = std::min(v, 1.0f);
    return m_colours.at(static_cast<std::uint16_t>(v * 65535.0f));
}

void GradientNoisePreset::Renderer::startRun(std::size_t n) const
{
    // Sums must be cleared because octaves add to them. The noise pair buffers need only the size,
    // since each octave's row call writes them before addOctave reads.
    m_sums.assign(n, 0.0f);
    m_first.resize(n);
    m_second.resize(n);
}

void GradientNoisePreset::Renderer::addOctave(std::size_t n, float z, float amplitude) const
{
    // Octave by octave into each pixel's sum: the order of colourAt's additions.
    const float rate = m_rate;
    // Local copies spare the loop from reloading members: a float written through sums could
    // otherwise alias m_rate.
    float* sums = m_sums.data();
    const float* first = m_first.data();
    const float* second = m_second.data();
    for (std::size_t k = 0; k < n; ++k) {
        const float blended = ((rate - z) * first[k] + z * second[k]) / rate;
        sums[k] += blended * amplitude;
    }
}

namespace {

// A block of gradient positions worked out before their colours are looked up.
constexpr std::size_t PositionBlock = 256;

// colourAt's position in the gradient for each sum, side by side: within
// 0 to 65535, so its 32-bit truncation is the 16-bit one (a sum that is not
// a number counts as 0, as in colourAt).
ROW_CLONES void gradientPositions(const float* __restrict sums, std::size_t n, std::int32_t* __restrict positions)
{
    for (std::size_t k = 0; k < n; ++k) {
        // A sum of 3 becomes 2 and is cut to 1, position 65535; a sum of -1.5 becomes -0.25 and is
        // raised to position 0.
        float v = (sums[k] + 1.0f) * 0.5f;
        v = v >= 0.0f ? v : 0.0f;
        v = v < 1.0f ? v : 1.0f;
        positions[k] = static_cast<std::int32_t>(v * 65535.0f);
    }
}

} // namespace

void GradientNoisePreset::Renderer::writeColours(const float* sums, std::size_t n, RGBData* out) const
{
    std::int32_t positions[PositionBlock];
    // The fixed buffer bounds stack use for any run length: 600 pixels go through as 256, 256 and
    // 88.
    for (std::size_t start = 0; start < n; start += PositionBlock) {
        const std::size_t count = std::min(n - start, PositionBlock);
        gradientPositions(sums + start, count, positions);
        for (std::size_t k = 0; k < count; ++k)
            out[start + k] = m_colours.at(static_cast<std::uint16_t>(positions[k]));
    }
}

void GradientNoisePreset::Renderer::simplexRow(int y, int x0, int count, double phase, RGBData* out) const
{
    // colourAt's arithmetic for a run of pixels, the noise computed across it.
    const std::size_t n = std::size_t(count);
    const float py = rowCoordinate(y);
    const float z = timeOf(phase);
    startRun(n);
    // Sized before the pointer is taken, since a resize may move the storage.
    m_xs.resize(n);
    const float* xs = m_xs.data();
    float frequency = 1.0f;
    float amplitude = 1.0f;
    // Runs within the matrix read their columns' coordinates, prepared once.
    const bool prepared = !m_simplexColumns.empty() && x0 >= 0 && std::int64_t(x0) + count <= m_width;
    for (std::uint32_t i = 0; i < m_depth; ++i) {
        if (prepared) {
            // Without the table xs stays on m_xs, which is refilled at each octave's frequency.
            xs = &m_simplexColumns[std::size_t(i) * std::size_t(m_width) + std::size_t(x0)];
        } else {
            for (std::size_t k = 0; k < n; ++k)
                m_xs[k] = columnCoordinate(x0 + int(k)) * frequency;
        }
        const float fy = py * frequency;
        simplexNoise3PairRow(xs, count, fy, z, z - m_rate, m_first.data(), m_second.data());
        addOctave(n, z, amplitude);
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    writeColours(m_sums.data(), n, out);
}

void GradientNoisePreset::Renderer::colourRow(int y, int x0, int count, double phase, RGBData* out) const
{
    // Must come before the conversions to size_t, where a negative count would become a huge one.
    if (count <= 0)
        return;
    if (m_noise == &simplexNoise3 && m_depth > 0) {
        simplexRow(y, x0, count, phase, out);
        return;
    }
    // Reached without a table when the depth is 0 or the matrix is too wide. Runs reaching outside
    // the matrix also go to the base class, as the table has no columns for them; the 64-bit sum
    // keeps x0 + count from overflowing.
    if (m_columns.empty() || x0 < 0 || std::int64_t(x0) + count > m_width) {
        FrameArrayRenderer::colourRow(y, x0, count, phase, out);
        return;
    }
    const std::size_t n = std::size_t(count);
    const float py = rowCoordinate(y);
    const float z = timeOf(phase);
    startRun(n);
    float frequency = 1.0f;
    float amplitude = 1.0f;
    for (std::uint32_t i = 0; i < m_depth; ++i) {
        const ImprovedNoiseZ row = prepareImprovedNoiseAxis(py * frequency);
        // At octave 2 of a 100-column matrix, a run from x0 = 10 begins at entry 210.
        const ImprovedNoiseZ* columns = &m_columns[std::size_t(i) * std::size_t(m_width) + std::size_t(x0)];
        improvedNoise3PairRow(columns, count, row, m_now, m_before, m_first.data(), m_second.data());
        addOctave(n, z, amplitude);
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    writeColours(m_sums.data(), n, out);
}

std::uint32_t GradientNoisePreset::Renderer::framesAtOnce() const
{
    // A stretch's sums stay in the processor's nearer caches.
    constexpr std::uint32_t Stretch = 512;
    // A result of 0 makes colourRunFrames decline, which covers simplex noise, depth 0 and missing
    // or non-finite columns.
    return m_noise == &improvedNoise3 && m_depth > 0 && m_columnsFinite ? Stretch : 0;
}

bool GradientNoisePreset::Renderer::colourRunFrames(int y, int x0, int count, std::uint32_t first, std::uint32_t n,
                                                    std::uint32_t frames, RGBData* out) const
{
    // Returning false leaves out untouched, so the caller still has the run to draw.
    if (framesAtOnce() == 0 || count <= 0 || n == 0 || frames == 0 || x0 < 0 || std::int64_t(x0) + count > m_width)
        return false;
    m_frameTimes.resize(n);
    for (std::uint32_t j = 0; j < n; ++j) {
        FrameTime& time = m_frameTimes[j];
        // Frame 512 of 1024 has phase 0.5. The prepared values are copied at once because the next
        // timeOf call may overwrite them.
        time.z = timeOf(double(first + j) / double(frames));
        time.now = m_now;
        time.before = m_before;
    }
    const std::size_t padded = improvedNoisePaddedCount(count);
    // Each frame's sums take a padded stride, and they are cleared once here since the octaves
    // below accumulate into them.
    m_stretchSums.assign(std::size_t(n) * padded, 0.0f);
    const float py = rowCoordinate(y);
    float frequency = 1.0f;
    float amplitude = 1.0f;
    for (std::uint32_t i = 0; i < m_depth; ++i) {
        const ImprovedNoiseZ row = prepareImprovedNoiseAxis(py * frequency);
        addOctaveAcrossFrames(&m_columns[std::size_t(i) * std::size_t(m_width) + std::size_t(x0)], count, row,
                              amplitude);
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    // Padding is dropped on the way out: frame j begins at j * count in the output but at j *
    // padded in the sums.
    for (std::uint32_t j = 0; j < n; ++j)
        writeColours(&m_stretchSums[std::size_t(j) * padded], std::size_t(count),
                     out + std::size_t(j) * std::size_t(count));
    return true;
}

// Works on the frames in m_frameTimes and adds to m_stretchSums, so colourRunFrames has to fill
// the one and clear the other first.
void GradientNoisePreset::Renderer::addOctaveAcrossFrames(const ImprovedNoiseZ* columns, int count,
                                                          const ImprovedNoiseZ& row, float amplitude) const
{
    const std::size_t padded = improvedNoisePaddedCount(count);
    const std::size_t terms = improvedNoiseRowTermCount(count);
    // Entries past count stay 0 as padding.
    m_runFades.assign(padded, 0.0f);
    for (int k = 0; k < count; ++k)
        m_runFades[std::size_t(k)] = columns[k].faded;
    m_nowTerms.resize(terms);
    m_beforeTerms.resize(terms);
    // The terms of a z cell serve every frame in it.
    int nowCell = -1;
    // A cell of -1 stands for no terms yet, which makes the first frame fill both buffers and
    // relies on no prepared cell having that number.
    int beforeCell = -1;
    for (std::size_t j = 0; j < m_frameTimes.size(); ++j) {
        const FrameTime& time = m_frameTimes[j];
        // Terms depend on the z cell and not on the position inside it. At rate 2 without a shift,
        // 200 frames run z from 0 to 1.99 and cross one cell border, so the current terms are
        // worked out twice an octave instead of 200 times.
        if (time.now.cell != nowCell) {
            improvedNoise3RowTerms(columns, count, row, time.now.cell, m_nowTerms.data());
            nowCell = time.now.cell;
        }
        if (time.before.cell != beforeCell) {
            improvedNoise3RowTerms(columns, count, row, time.before.cell, m_beforeTerms.data());
            beforeCell = time.before.cell;
        }
        improvedNoise3LoopRowAddTerms(m_nowTerms.data(), m_beforeTerms.data(), m_runFades.data(), count, row,
                                      time.now, time.before, LoopBlend{time.z, m_rate, amplitude},
                                      &m_stretchSums[j * padded]);
    }
}

int GradientNoisePreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                           FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<PerlinNoiseParameters>();
    FrameArrayTarget target;
    // -1 reports that the element holds no noise parameters or that no target could be resolved;
    // nothing is rendered then.
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    // The renderer keeps a reference to the parameters, which belong to the fragment's element and
    // so must stay unchanged until rendering ends.
    const Renderer renderer(*parameters, target.size);
    FrameArrayWriter writer(frameArrays);
    return renderFrameArray(target, fragment.getDuration(), folder, cancel, renderer, writer);
}

QImage GradientNoisePreset::previewImage(const PerlinNoiseParameters& parameters, int width, int height)
{
    // Scales of 0 or more fit the same stretch of noise into the preview's size, while a negative
    // scale shows one unit a pixel and so a different extent from the matrix.
    const Renderer renderer(parameters, QSize(width, height));
    return renderPreviewImage(width, height, renderer);
}

QPixmap GradientNoisePreset::previewPixmap(const PerlinNoiseParameters& parameters, int width, int height)
{
    return QPixmap::fromImage(previewImage(parameters, width, height));
}

QString GradientNoisePreset::describe(const PerlinNoiseParameters& parameters)
{
    QString text = PresetUtils::describeStops(parameters.gradient);
    // Prints the stored values, not those the renderer settles on: a depth of 20 reads 20 here but
    // draws 16 octaves.
    text += QObject::tr("Phase Shift %1, X Scale %2, Y Scale %3, Depth %4, Rate %5, Seed %6")
                .arg(parameters.value1)
                .arg(double(parameters.scale1))
                .arg(double(parameters.scale2))
                .arg(parameters.value2)
                .arg(double(parameters.scale3))
                .arg(parameters.value4);
    return text;
}
