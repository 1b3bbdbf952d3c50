/*
 * Bakes a frame-array element by handing it to the preset for its type, with the folder, file
 * registry and cancel flag passed straight through. The outer function adds the archive error
 * handling, so it covers whichever preset runs.
 */
#include "programming/frame_array_element_render.h"

#include "archive/archive_error.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_fragment.h"
#include "programming/presets/fireflies_preset.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/media_preset.h"
#include "programming/presets/ripple_preset.h"
#include "programming/presets/starfield_preset.h"

namespace {

// Returns the preset's own result unchanged. A new frame-array type needs a case here, or its
// elements end in the default branch and render nothing.
int renderElementOfType(const TimelineFragment& fragment, const QString& folder, FrameArrayRegistry& frameArrays,
                        const std::atomic<bool>& cancel)
{
    switch (fragment.getTimelineEl().getType()) {
    case TimelineElMedia:
        return MediaPreset::rebuildFrameArray(fragment, folder, frameArrays, cancel);
    case TimelineElStarfield:
        return StarfieldPreset::rebuildFrameArray(fragment, folder, frameArrays, cancel);
    case TimelineElPerlinNoise:
        return GradientNoisePreset::rebuildFrameArray(fragment, folder, frameArrays, cancel);
    case TimelineElFireflies:
        return FirefliesPreset::rebuildFrameArray(fragment, folder, frameArrays, cancel);
    case TimelineElRipple:
        return RipplePreset::rebuildFrameArray(fragment, folder, frameArrays, cancel);
    case TimelineElGradientMesh:
        return GradientMeshPreset::rebuildFrameArray(fragment, folder, frameArrays, cancel);
    default:
        return -1;
    }
}

} // namespace

int renderFrameArrayElement(const TimelineFragment& fragment, const QString& folder, FrameArrayRegistry& frameArrays,
                            const std::atomic<bool>& cancel)
{
    // An archive failure in the middle drops the unfinished file (the
    // writer's destructor) and fails the render; the worker carries on.
    try {
        return renderElementOfType(fragment, folder, frameArrays, cancel);
    } catch (const Archive::archive_exception&) {
        // The same value as for a type without a renderer, so callers cannot tell the two apart.
        // Exceptions of other types pass through to the caller.
        return -1;
    }
}
