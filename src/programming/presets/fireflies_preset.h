#pragma once

// "Fireflies" elements: drifting, swirling particles over a background,
// baked by the particle system into the element's frame array, one effect
// cycle at 30 frames a second.

#include <QPixmap>
#include <QString>

#include <atomic>
#include <cstdint>

class TimelineFragment;
struct FirefliesParameters;

class FirefliesPreset
{
public:
    // The effect cycle in milliseconds: the period, or the duration over the
    // count; never below 1.
    static std::uint32_t cycleMs(const FirefliesParameters& parameters, std::int32_t durationMs);

    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 const std::atomic<bool>& cancel);
    // The thumbnail of the "Fireflies" templates (a 10-second element in count mode).
    static QPixmap previewPixmap(const FirefliesParameters& parameters, int width, int height);
};
