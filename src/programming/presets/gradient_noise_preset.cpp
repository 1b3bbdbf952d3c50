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
}

int GradientNoisePreset::Renderer::frameCount(int durationMs) const
{
    return framesPerCycle(m_parameters.timingFlag ? 1 : 0, m_parameters.timing, durationMs);
}

RGBData GradientNoisePreset::Renderer::colourAt(int x, int y, double phase) const
{
    float v = 0.5f;
    if (m_depth > 0) {
        const float xScale = m_parameters.scale1;
        const float yScale = m_parameters.scale2;
        float px = xScale < 0.0f ? float(x) : (m_width > 0 ? xScale * float(x) / float(m_width) : 0.0f);
        float py = yScale < 0.0f ? float(y) : (m_height > 0 ? yScale * float(y) / float(m_height) : 0.0f);
        px += float(m_offsetX);
        py += float(m_offsetY);
        float z = static_cast<float>(phase * m_rate + m_z0);
        if (z > m_rate)
            z -= m_rate;
        float sum = 0.0f;
        float frequency = 1.0f;
        float amplitude = 1.0f;
        // Improved noise prepares the two z values once and shares x and y.
        const bool improved = m_noise == &improvedNoise3;
        if (improved && !(z == m_preparedZ)) {
            m_now = prepareImprovedNoiseZ(z);
            m_before = prepareImprovedNoiseZ(z - m_rate);
            m_preparedZ = z;
        }
        const ImprovedNoiseZ& now = m_now;
        const ImprovedNoiseZ& before = m_before;
        for (std::uint32_t i = 0; i < m_depth; ++i) {
            const float fx = px * frequency;
            const float fy = py * frequency;
            float a = 0.0f;
            float b = 0.0f;
            if (improved) {
                const NoisePair pair = improvedNoise3Pair(fx, fy, now, before);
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
