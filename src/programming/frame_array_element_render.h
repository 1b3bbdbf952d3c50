#pragma once

// Bakes a frame-array element by its type: the presets that render media,
// starfield, Perlin noise, fireflies, ripple and gradient mesh elements, each
// through the render loop of frame_array_render.h. Apart from the loop so the
// presets and the loop they use do not include each other.

#include <QString>

#include <atomic>

class FrameArrayRegistry;
class TimelineFragment;

// The frame-array renderers by element type: media, starfield, Perlin noise,
// fireflies, ripple and gradient mesh, into the registry's files; -1 for any
// other type.
int renderFrameArrayElement(const TimelineFragment& fragment, const QString& folder, FrameArrayRegistry& frameArrays,
                            const std::atomic<bool>& cancel);
