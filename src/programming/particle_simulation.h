#pragma once

// A deterministic particle system: textured sprites born in fixed slots of
// an effect cycle, moving under simple physics, changing size, colour and
// opacity over their life, laid over a background. Every particle's random
// properties are drawn once from a seeded generator, and its state at any
// time follows from its slot and age, so frames may be computed in any order.
// Bakes "Fireflies" elements into frame arrays and draws the "Fireflies" and
// "Starfield" thumbnails.

#include "model/core/rgb_data.h"
#include "programming/particle_textures.h"

#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class FrameArrayWriter;
struct MatrixPixel;

class ParticleSimulation
{
public:
    // Bounds on what project files may ask for: slots, particle size in
    // pixels, and the seconds of motion integrated for one particle (about
    // 1800 steps), so one frame's work stays finite.
    static constexpr std::uint32_t MaxSlots = 1u << 20;
    static constexpr float MaxSize = 4096.0f;
    static constexpr double MaxMotionSeconds = 60.0;

    struct Output
    {
        double x = 0.0;
        double y = 0.0;
        float size = 1.0f;
        float opacity = 0.0f;
        float age = 0.0f;
        std::uint16_t cells = 0;
        // The pixel columns outside [left, right] the texture surely misses.
        double left = 0.0;
        double right = 0.0;
    };

    // The system for an area of that size, advanced to time 0.
    ParticleSimulation(int width, int height, const ParticleSettings& settings);

    // Positions every active particle for the time (milliseconds); stops
    // early when the flag is raised.
    void advanceTo(std::uint32_t timeMs, const std::atomic<bool>* cancel = nullptr);
    // The composited colour of a pixel, premultiplied.
    RGBData colourAt(int x, int y) const;
    // The particles that may cover some pixel of row y, youngest first: the
    // others' textures miss the row. colourAmong with them gives colourAt's
    // colour for every pixel of the row.
    void particlesOnRow(int y, std::vector<std::uint32_t>& particles) const;
    RGBData colourAmong(int x, int y, const std::vector<std::uint32_t>& particles) const;
    // For a row within the area and at most 64 particles on it: per pixel
    // column, the bits (k for particles[k]) of the particles whose texture
    // may reach that pixel. colourOfCandidates with a column's bits gives
    // colourAmong's colour at that column; false leaves colourAmong to decide.
    static constexpr std::size_t MaxCandidates = 64;
    bool candidatesOnRow(int y, const std::vector<std::uint32_t>& particles,
                         std::vector<std::uint64_t>& columns) const;
    RGBData colourOfCandidates(int x, int y, const std::vector<std::uint32_t>& particles,
                               std::uint64_t candidates) const;
    // The colour of a pixel no particle reaches.
    const RGBData& background() const { return m_background; }

    std::uint32_t slotCount() const { return m_slotCount; }
    std::uint32_t activeCount() const { return m_activeCount; }
    std::uint32_t firstActiveSlot() const { return m_firstSlot; }
    float fraction() const { return m_fraction; }
    const std::vector<Output>& outputs() const { return m_outputs; }
    // A particle's opacity at an age (0 at birth, 1 at death) by the opacity curve.
    float opacityAt(float age) const;

private:
    using Slot = std::array<float, 7>;

    // Particle `index` (0 the oldest) of this frame, born of slot `slot`.
    void update(std::uint32_t index, std::uint32_t slot, Output& output);
    // Where a slot's motion has been integrated to: a particle grows older
    // from frame to frame, so each frame carries on from the last one's
    // steps (the same steps in the same order) instead of starting again
    // from its birth.
    struct Motion
    {
        bool started = false;
        double seconds = 0.0;
        double t = 0.0;
        double vx = 0.0;
        double vy = 0.0;
        double ex = 0.0;
        double ey = 0.0;
    };
    // The motion of the slot's particle `seconds` after its birth.
    const Motion& motionAt(std::uint32_t slot, double seconds);
    // The texture's layout, read once rather than once a particle and pixel.
    struct TextureView
    {
        TextureView() = default;
        explicit TextureView(const Image& texture);
        const std::uint8_t* bits = nullptr;
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::int64_t stride = 0;
    };
    static RGBData sampleIn(const TextureView& texture, const Output& particle, int px, int py);
    // Where each particle of this frame reads the texture: per pixel row and
    // column within its reach, the byte offset of the texture row and column
    // sampleIn() would take (-1 where it takes none), so drawing reads the
    // texture without rounding or dividing once a pixel. Made when the frame
    // is advanced, unless the particles are too many to keep them (then
    // every pixel takes sampleIn()).
    struct TexelSpan
    {
        int first = 0;
        int count = 0;
        std::size_t start = 0;
    };
    static constexpr std::uint32_t MaxMappedParticles = 1u << 16;
    static constexpr std::size_t MaxTexelOffsets = std::size_t(1) << 20;
    void mapTexels();
    // The offset for a particle at a pixel row or column; false outside its span.
    static bool texelOffset(const std::vector<TexelSpan>& spans, const std::vector<std::int64_t>& offsets,
                            std::uint32_t particle, int at, std::int64_t& offset);
    // Whether the particle's texture, scaled to its size, has a row at pixel row py.
    static bool coversRow(const Output& particle, int py);
    RGBData composite(int x, int y, const std::uint32_t* particles, std::size_t count) const;
    // Whether the texture's nearest column exists at pixel column px.
    static bool coversColumn(const Output& particle, int px);
    // Lays one particle over the colour so far.
    void layOver(RGBData& acc, const Output& particle, int x, int y) const;
    static RGBData premultiplied(const RGBData& acc);
    int cellOf(double coordinate, double cellSize) const;

    ParticleSettings m_settings;
    float m_centreX = 0.0f;
    float m_centreY = 0.0f;
    int m_width = 0;
    int m_height = 0;
    std::uint32_t m_slotCount = 0;
    std::uint32_t m_activeCount = 0;
    std::uint32_t m_firstSlot = 0;
    float m_fraction = 0.0f;
    std::vector<Slot> m_slots;
    std::vector<Motion> m_motions;
    std::vector<Output> m_outputs;
    std::vector<std::uint8_t> m_columnCells;
    std::vector<std::uint8_t> m_rowCells;
    // The colour of a pixel no particle reaches: most pixels of a frame.
    RGBData m_background;
    // The layout of m_settings.texture, whose pixels are shared and never written.
    TextureView m_texture;
    bool m_texelsMapped = false;
    std::vector<TexelSpan> m_rowSpans;
    std::vector<TexelSpan> m_columnSpans;
    std::vector<std::int64_t> m_rowOffsets;
    std::vector<std::int64_t> m_columnOffsets;
};

// Bakes the particle system into an opened writer: frame i shows time
// i x 1000 / 30 + lifetime, so the first frame already holds a full
// population. 1 written, -1 cancelled.
int renderParticleFrames(const ParticleSettings& settings, QSize size, const std::vector<MatrixPixel>& pixels,
                         FrameArrayWriter& writer, const std::atomic<bool>& cancel);
// The frames one cycle of that length has at 30 frames a second.
std::uint32_t particleFrameCount(std::uint32_t cycleMs);

// A thumbnail: the system on a quarter-size area at time = lifetime, scaled up smoothly.
QPixmap particlePreview(const ParticleSettings& settings, QSize size);
