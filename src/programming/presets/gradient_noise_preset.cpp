#include "programming/presets/gradient_noise_preset.h"

#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "playback/noise_functions.h"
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
    PresetUtils::MinStd engine(parameters.value4 < 2 ? 1 : parameters.value4);
    m_offsetX = static_cast<std::int32_t>(PresetUtils::uniformInt(engine, 0, 511));
    m_offsetY = static_cast<std::int32_t>(PresetUtils::uniformInt(engine, 0, 511));
    // A rate of 0 would divide by zero in the loop blend.
    m_rate = std::isfinite(parameters.scale3) && parameters.scale3 > 0.0f ? parameters.scale3 : 1.0f;
    m_z0 = static_cast<float>(parameters.value1) * m_rate / 360.0f;
    m_depth = std::min<std::uint32_t>(parameters.value2, MaxDepth);
    // An unknown noise type draws with improved noise.
    m_noise = parameters.value3 == 1 ? &simplexNoise3 : &improvedNoise3;
    // The columns' x parts, for matrices of any width met in practice.
    constexpr int MaxPreparedColumns = 8192;
    if (m_noise == &improvedNoise3 && m_depth > 0 && m_width <= MaxPreparedColumns) {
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
    if (m_noise == &simplexNoise3 && m_depth > 0 && m_width <= MaxPreparedColumns) {
        m_simplexColumns.resize(std::size_t(m_depth) * std::size_t(m_width));
        for (int x = 0; x < m_width; ++x) {
            const float px = columnCoordinate(x);
            float frequency = 1.0f;
            for (std::uint32_t i = 0; i < m_depth; ++i) {
                m_simplexColumns[std::size_t(i) * std::size_t(m_width) + std::size_t(x)] = px * frequency;
                frequency *= 2.0f;
            }
        }
    }
}

float GradientNoisePreset::Renderer::columnCoordinate(int x) const
{
    const float xScale = m_parameters.scale1;
    const float px = xScale < 0.0f ? float(x) : (m_width > 0 ? xScale * float(x) / float(m_width) : 0.0f);
    return px + float(m_offsetX);
}

float GradientNoisePreset::Renderer::rowCoordinate(int y) const
{
    const float yScale = m_parameters.scale2;
    const float py = yScale < 0.0f ? float(y) : (m_height > 0 ? yScale * float(y) / float(m_height) : 0.0f);
    return py + float(m_offsetY);
}

float GradientNoisePreset::Renderer::timeOf(double phase) const
{
    float z = static_cast<float>(phase * m_rate + m_z0);
    if (z > m_rate)
        z -= m_rate;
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
            const float n = ((m_rate - z) * a + z * b) / m_rate;
            sum += n * amplitude;
            frequency *= 2.0f;
            amplitude *= 0.5f;
        }
        v = (sum + 1.0f) * 0.5f;
    }
    if (!(v >= 0.0f))
        v = 0.0f;
    v = std::min(v, 1.0f);
    return m_colours.at(static_cast<std::uint16_t>(v * 65535.0f));
}

void GradientNoisePreset::Renderer::startRun(std::size_t n) const
{
    m_sums.assign(n, 0.0f);
    m_first.resize(n);
    m_second.resize(n);
}

void GradientNoisePreset::Renderer::addOctave(std::size_t n, float z, float amplitude) const
{
    // Octave by octave into each pixel's sum: the order of colourAt's additions.
    const float rate = m_rate;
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
// 0 to 65535, so its 32-bit truncation is the 16-bit one.
void gradientPositions(const float* __restrict sums, std::size_t n, std::int32_t* __restrict positions)
{
    for (std::size_t k = 0; k < n; ++k) {
        float v = (sums[k] + 1.0f) * 0.5f;
        v = v >= 0.0f ? v : 0.0f;
        v = std::min(v, 1.0f);
        positions[k] = static_cast<std::int32_t>(v * 65535.0f);
    }
}

} // namespace

void GradientNoisePreset::Renderer::writeColours(std::size_t n, RGBData* out) const
{
    const float* sums = m_sums.data();
    std::int32_t positions[PositionBlock];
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
    m_xs.resize(n);
    const float* xs = m_xs.data();
    float frequency = 1.0f;
    float amplitude = 1.0f;
    // Runs within the matrix read their columns' coordinates, prepared once.
    const bool prepared = !m_simplexColumns.empty() && x0 >= 0 && std::int64_t(x0) + count <= m_width;
    for (std::uint32_t i = 0; i < m_depth; ++i) {
        if (prepared) {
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
    writeColours(n, out);
}

bool GradientNoisePreset::Renderer::keepsHashes() const
{
    // A few megabytes at the largest depth for the matrices met in practice;
    // larger ones compute the hashes each frame.
    constexpr std::size_t MaxKeptBytes = std::size_t(32) << 20;
    if (m_hashes.empty() && !m_hashesRefused) {
        // Columns whose x is not a number (an extreme scale) take the path
        // that gives them no noise.
        const bool finite = std::all_of(m_columns.begin(), m_columns.end(),
                                        [](const ImprovedNoiseZ& column) { return column.finite; });
        const std::size_t slotCount = std::size_t(m_height) * m_depth * 2;
        const std::size_t rowBytes = improvedNoiseRowHashBytes(m_width);
        if (!finite || slotCount == 0 || rowBytes == 0 || rowBytes > MaxKeptBytes / slotCount) {
            m_hashesRefused = true;
        } else {
            m_hashRowBytes = rowBytes;
            m_hashes.resize(slotCount * rowBytes);
            m_hashCells.assign(slotCount, -1);
            m_columnFractions.resize(m_columns.size());
            m_columnFades.resize(m_columns.size());
            for (std::size_t k = 0; k < m_columns.size(); ++k) {
                m_columnFractions[k] = m_columns[k].fraction;
                m_columnFades[k] = m_columns[k].faded;
            }
        }
    }
    return !m_hashes.empty();
}

const std::uint8_t* GradientNoisePreset::Renderer::hashesFor(int y, std::uint32_t octave, int which,
                                                             const ImprovedNoiseZ* columns, const ImprovedNoiseZ& row,
                                                             int zCell) const
{
    const std::size_t slot = (std::size_t(y) * m_depth + octave) * 2 + std::size_t(which);
    std::uint8_t* hashes = m_hashes.data() + slot * m_hashRowBytes;
    if (m_hashCells[slot] != zCell) {
        improvedNoise3RowHashes(columns, m_width, row, zCell, hashes);
        m_hashCells[slot] = zCell;
    }
    return hashes;
}

void GradientNoisePreset::Renderer::colourRow(int y, int x0, int count, double phase, RGBData* out) const
{
    if (count <= 0)
        return;
    if (m_noise == &simplexNoise3 && m_depth > 0) {
        simplexRow(y, x0, count, phase, out);
        return;
    }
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
    // Whole rows keep their corner hashes from frame to frame.
    const bool kept = x0 == 0 && count == m_width && y >= 0 && y < m_height && keepsHashes();
    for (std::uint32_t i = 0; i < m_depth; ++i) {
        const ImprovedNoiseZ row = prepareImprovedNoiseAxis(py * frequency);
        const ImprovedNoiseZ* columns = &m_columns[std::size_t(i) * std::size_t(m_width) + std::size_t(x0)];
        if (kept) {
            const float* fractions = &m_columnFractions[std::size_t(i) * std::size_t(m_width)];
            const float* fades = &m_columnFades[std::size_t(i) * std::size_t(m_width)];
            improvedNoise3RowAt(hashesFor(y, i, 0, columns, row, m_now.cell), fractions, fades, count, row, m_now,
                                m_first.data());
            improvedNoise3RowAt(hashesFor(y, i, 1, columns, row, m_before.cell), fractions, fades, count, row,
                                m_before, m_second.data());
        } else {
            improvedNoise3PairRow(columns, count, row, m_now, m_before, m_first.data(), m_second.data());
        }
        addOctave(n, z, amplitude);
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    writeColours(n, out);
}

int GradientNoisePreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                           const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<PerlinNoiseParameters>();
    FrameArrayTarget target;
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    const Renderer renderer(*parameters, target.size);
    FrameArrayWriter writer;
    return renderFrameArray(target, fragment.getDuration(), folder, cancel, renderer, writer);
}

QImage GradientNoisePreset::previewImage(const PerlinNoiseParameters& parameters, int width, int height)
{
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
    text += QObject::tr("Phase Shift %1, X Scale %2, Y Scale %3, Depth %4, Rate %5, Seed %6")
                .arg(parameters.value1)
                .arg(double(parameters.scale1))
                .arg(double(parameters.scale2))
                .arg(parameters.value2)
                .arg(double(parameters.scale3))
                .arg(parameters.value4);
    return text;
}
