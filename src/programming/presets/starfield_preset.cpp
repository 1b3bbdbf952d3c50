/*
 * Bakes a looping star animation into a frame array. Each star gets a random direction and
 * starting phase, and its distance from the centre is worked out afresh from the frame number, so
 * no motion is carried from one frame to the next. renderTarget opens the writer, lets
 * renderFrames fill it and then either finishes or abandons it. The preview takes a separate path
 * through the particle system.
 */
#include "programming/presets/starfield_preset.h"

#include "model/programming/starfield_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "programming/frame_array_render.h"
#include "programming/particle_simulation.h"
#include "programming/particle_textures.h"
#include "programming/presets/preset_utils.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// The direction is kept as sine and cosine so that no trigonometry is needed per frame; phase is
// the starting distance in the 0 to 4 cycle.
struct Star
{
    double sine = 0.0;
    double cosine = 0.0;
    double phase = 0.0;
};

std::uint8_t towards(std::uint8_t from, std::uint8_t to, double e)
{
    // The step is signed, so a channel can also fall: 200 towards 100 at 0.5 gives 150. Fractions
    // are cut off, not rounded.
    const double value = from + (double(to) - double(from)) * e;
    return static_cast<std::uint8_t>(std::clamp(std::trunc(value), 0.0, 255.0));
}

} // namespace

RGBData StarfieldPreset::starColour(const RGBData& background, const RGBData& star, double E)
{
    // Stars in the corners of the matrix can be further out than one unit; without the clamp their
    // channels would overshoot the star colour.
    const double e = std::clamp(E, 0.0, 1.0);
    return RGBData{towards(background.red, star.red, e), towards(background.green, star.green, e),
                   towards(background.blue, star.blue, e), 255, 0x80, RGBData::MaskAll};
}

int StarfieldPreset::renderFrames(const StarfieldParameters& parameters, QSize size,
                                  const std::vector<MatrixPixel>& pixels, FrameArrayWriter& writer,
                                  const std::atomic<bool>& cancel)
{
    const RGBData& background = parameters.colourA;
    const RGBData& star = parameters.colourB;
    PresetUtils::MinStd engine(parameters.seed);
    std::vector<Star> stars(parameters.count);
    for (Star& made : stars) {
        // The angle is drawn before the phase for each star. Changing the order or number of draws
        // gives a different sky for the same seed.
        const double theta = PresetUtils::uniformReal(engine, 0.0, 1.0) * 6.283185307179586;
        made.sine = std::sin(theta);
        made.cosine = std::cos(theta);
        made.phase = PresetUtils::uniformReal(engine, 0.0, 1.0) * 4.0;
    }
    const std::int64_t W = std::max(size.width(), 0);
    const std::int64_t H = std::max(size.height(), 0);
    // One unit of E is half the longer side, so on a 20 x 10 matrix S is 10.
    const double S = double(std::max(W / 2, H / 2));
    const double halfW = double(W) / 2.0;
    const double halfH = double(H) / 2.0;
    std::unordered_map<std::int64_t, RGBData> lit;
    lit.reserve(stars.size());
    const std::uint32_t frames = std::min(FrameCount, writer.frameCount());
    std::vector<RGBData> colours(frames > 0 ? pixels.size() : 0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        if (cancel.load(std::memory_order_relaxed))
            return -1;
        // z runs from 0 to just under 4. Frame 300 would equal frame 0, so the loop closes without
        // a repeated frame.
        const double z = double(i) / 300.0 * 4.0;
        lit.clear();
        for (const Star& s : stars) {
            // Phase 3.5 at frame 75 gives 4.5, which wraps to 0.5. One subtraction is enough, as
            // neither term exceeds 4.
            double E = s.phase + z;
            if (E > 4.0)
                E -= 4.0;
            const double x = s.cosine * S * E;
            const double y = s.sine * S * E;
            // Keeps the key below within the matrix; an empty matrix lights nothing.
            if (!(x >= -halfW && x < halfW && y >= -halfH && y < halfH))
                continue;
            const RGBData colour = starColour(background, star, E);
            // On a 20 x 10 matrix, x = 5 and y = 0 give row 5, column 15 and key 115. When two
            // stars share a cell, the later one wins.
            const std::int64_t key = static_cast<std::int64_t>(y + halfH) * W + static_cast<std::int64_t>(x + halfW);
            lit[key] = colour;
        }
        for (std::size_t j = 0; j < pixels.size(); ++j) {
            const auto found = lit.empty() ? lit.end() : lit.find(W * pixels[j].y + pixels[j].x);
            colours[j] = found != lit.end() ? found->second : background;
        }
        writer.writeInvertedRun(0, i, colours.data(), colours.size());
    }
    // Catches a cancel that arrives during the last frame.
    return cancel.load() ? -1 : 1;
}

int StarfieldPreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                       FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<StarfieldParameters>();
    FrameArrayTarget target;
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    FrameArrayWriter writer(frameArrays);
    return renderTarget(*parameters, target, folder, cancel, writer);
}

int StarfieldPreset::renderTarget(const StarfieldParameters& parameters, const FrameArrayTarget& target,
                                  const QString& folder, const std::atomic<bool>& cancel, FrameArrayWriter& writer)
{
    const int result = writer.open(target.frameArrayId, folder, target.uuid, target.pixels, FrameCount);
    if (result != 1)
        return result;
    // A cancelled loop is abandoned, so finish is reached only with the frames written.
    if (renderFrames(parameters, target.size, target.pixels, writer, cancel) < 0) {
        writer.abandon();
        return -1;
    }
    writer.finish();
    return result;
}

QPixmap StarfieldPreset::previewPixmap(const StarfieldParameters& parameters, int width, int height)
{
    ParticleSettings settings;
    setupOrbEmitter(QSize(width, height), parameters, settings);
    return particlePreview(settings, QSize(width, height));
}
