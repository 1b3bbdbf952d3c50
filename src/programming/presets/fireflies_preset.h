#pragma once

// "Fireflies" elements: drifting, swirling particles over a background,
// baked by the particle system into the element's frame array, one effect
// cycle at 30 frames a second.

#include <QPixmap>
#include <QString>

#include <atomic>
#include <cstdint>

class FrameArrayRegistry;
class FrameArrayWriter;
class TimelineFragment;
struct FirefliesParameters;
struct FrameArrayTarget;

class FirefliesPreset
{
public:
    // The effect cycle in milliseconds: the period, or the duration over the
    // count; never below 1.
    static std::uint32_t cycleMs(const FirefliesParameters& parameters, std::int32_t durationMs);

    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel);
    // The same for a resolved target and an element of that duration, through the writer.
    static int renderTarget(const FirefliesParameters& parameters, std::int32_t durationMs,
                            const FrameArrayTarget& target, const QString& folder, const std::atomic<bool>& cancel,
                            FrameArrayWriter& writer);
    // The thumbnail of the "Fireflies" templates (a 10-second element in count mode).
    static QPixmap previewPixmap(const FirefliesParameters& parameters, int width, int height);
};
