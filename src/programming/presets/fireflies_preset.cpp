/*
 * Bakes one cycle of a particle effect into a frame array and draws the matching thumbnail.
 * rebuildFrameArray resolves the target and passes it to renderTarget, which sets up the emitter,
 * opens the writer and renders. The preview shares cycleMs and the emitter setup, so a change
 * there alters both.
 */
#include "programming/presets/fireflies_preset.h"

#include "model/programming/fireflies_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "programming/frame_array_render.h"
#include "programming/particle_simulation.h"
#include "programming/particle_textures.h"

#include <algorithm>

std::uint32_t FirefliesPreset::cycleMs(const FirefliesParameters& parameters, std::int32_t durationMs)
{
    std::uint32_t cycle = parameters.timing;
    // Without the flag, timing is a number of cycles: 10000 ms with a timing of 4 gives 2500. A
    // count of 0 is taken as 1.
    if (!parameters.timingFlag)
        cycle = std::uint32_t(std::max(durationMs, 0)) / std::max<std::uint32_t>(parameters.timing, 1);
    return cycle < 2 ? 1 : cycle;
}

int FirefliesPreset::rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                       FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel)
{
    const auto* parameters = fragment.getTimelineEl().parametersAs<FirefliesParameters>();
    FrameArrayTarget target;
    if (!parameters || !resolveFrameArrayTarget(fragment, target))
        return -1;
    FrameArrayWriter writer(frameArrays);
    return renderTarget(*parameters, fragment.getDuration(), target, folder, cancel, writer);
}

int FirefliesPreset::renderTarget(const FirefliesParameters& parameters, std::int32_t durationMs,
                                  const FrameArrayTarget& target, const QString& folder,
                                  const std::atomic<bool>& cancel, FrameArrayWriter& writer)
{
    ParticleSettings settings;
    // Has to come before open, since the frame count is worked out from the filled settings.
    setupFireflyEmitter(target.size, parameters, cycleMs(parameters, durationMs), settings);
    const int result =
        writer.open(target.frameArrayId, folder, target.uuid, target.pixels, particleFrameCount(settings.i1));
    // Only 1 leads to rendering; other results go back to the caller as they are.
    if (result != 1)
        return result;
    // Once open has returned 1, both outcomes close the writer, through abandon or finish.
    if (renderParticleFrames(settings, target.size, target.pixels, writer, cancel) < 0) {
        writer.abandon();
        return -1;
    }
    writer.finish();
    return result;
}

QPixmap FirefliesPreset::previewPixmap(const FirefliesParameters& parameters, int width, int height)
{
    ParticleSettings settings;
    setupFireflyEmitter(QSize(width, height), parameters, cycleMs(parameters, 10000), settings);
    return particlePreview(settings, QSize(width, height));
}
