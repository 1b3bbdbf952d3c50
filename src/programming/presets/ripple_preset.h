#pragma once

// "Ripple" elements: rings expanding over a pixel matrix like drops on
// water. A fixed number of ripples start at evenly spaced moments of the
// cycle, each at a seeded random pixel; a ripple grows at a set speed, lives
// a set time and takes its colour from a gradient by one of three rules.
// Ripples are laid over a background, the newest on top, and baked into the
// element's frame array.

#include "model/core/rgb_data.h"
#include "programming/frame_array_renderer.h"
#include "programming/presets/gradient_table.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class FrameArrayRegistry;
class TimelineFragment;
struct RippleParameters;

class RipplePreset
{
public:
    struct Ripple
    {
        float startPhase = 0.0f;
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The gradient position of ripple type 2.
        std::uint16_t randomPosition = 0;
    };

    class Renderer : public FrameArrayRenderer
    {
    public:
        // The parameters must outlive the renderer. A zero count, width or
        // cycle counts as 1.
        Renderer(const RippleParameters& parameters, QSize size, int durationMs, const RGBData& background);

        int frameCount(int durationMs) const override;
        RGBData colourAt(int x, int y, double phase) const override;
        // A row at a time: each ripple alive at this phase is composited over
        // the pixels it may reach, many points at once.
        void colourRow(int y, int x0, int count, double phase, RGBData* out) const override;

        // Rebuilds the ripples from the parameters: start phases, positions
        // and the random colours of type 2.
        void resetRipples();
        const std::vector<Ripple>& ripples() const { return m_ripples; }
        float lifeFraction() const { return m_lifeFraction; }
        std::int32_t cycleMs() const { return m_cycleMs; }

        // One ripple's colour at a point and phase; transparent (mask 0x18)
        // where it draws nothing.
        RGBData rippleColour(const Ripple& ripple, float px, float py, float t) const;

    private:
        struct Front
        {
            bool alive = false;
            float age = 0.0f;
            float radius = 0.0f;
            // Squared distances beyond which (or, for a ring, within which) a
            // point is surely not drawn, with a margin for rounding: only
            // points between them take the exact test.
            float outerSquared = 0.0f;
            float innerSquared = -1.0f;
            // Solid and random-colour ripples (types 0 and 2) have one colour
            // a frame wherever they draw.
            bool uniform = false;
            RGBData colour;
            // For those: the least squared distances at which a point is no
            // longer within the front (the square root of it not below the
            // radius) and lies beyond the ring's inner edge.
            float beyondFront = 0.0f;
            float beyondEdge = 0.0f;
            // The alpha of the linear fade at the front's age.
            std::uint8_t fadeAlpha = 255;
        };
        // After preparePhase: the colour of one point, and of one pixel (the
        // mean of four points when anti-aliased).
        RGBData composite(float px, float py) const;
        RGBData pixelColour(int x, int y) const;
        // The final colour of the composited channels.
        RGBData packed(std::uint32_t R, std::uint32_t G, std::uint32_t B, std::uint32_t A) const;
        // Whether the alive ripple i draws a whole colour at the point, and
        // which (after preparePhase).
        bool drawsAt(std::uint32_t i, float px, float py, RGBData& colour) const;
        // False when no point of the front can be drawn at full alpha.
        bool mayDrawOpaque(const Front& front) const;
        // False when the ripple draws nothing at this phase (not yet born or dead).
        bool ageAndRadius(const Ripple& ripple, float t, float& age, float& radius) const;
        // The colour at distance h inside the front of a ripple of that age and radius.
        RGBData colourInside(const Ripple& ripple, float age, float radius, float h) const;
        // colourInside() for an alive front at distance h, the gradient ring's
        // colour from what the front keeps for the frame.
        RGBData colourInFront(const Front& front, const Ripple& ripple, float h) const;
        // The fronts of the last phase asked: every pixel of a frame shares them.
        void preparePhase(float t) const;
        // The pixels of a row's run [x0, x0 + count) that alive ripple i may
        // reach (outer) and, for a ring, those well inside it (inner); a span
        // is empty when its first pixel lies after its last.
        struct RowSpans
        {
            std::int64_t outerFrom = 0;
            std::int64_t outerTo = -1;
            std::int64_t innerFrom = 0;
            std::int64_t innerTo = -1;
        };
        RowSpans spansOnRow(std::uint32_t i, int y, int x0, int count) const;

        float m_ringWidth = 1.0f;
        float m_lifeFraction = 1.0f;
        const RippleParameters& m_parameters;
        int m_width = 0;
        int m_height = 0;
        std::int32_t m_cycleMs = 1;
        RGBData m_background;
        std::vector<Ripple> m_ripples;
        GradientTable m_colours;
        mutable float m_frontPhase = -1.0f;
        mutable std::vector<Front> m_fronts;
        // The ripples alive at that phase, oldest first.
        mutable std::vector<std::uint32_t> m_drawOrder;
        // One point's colour of each of those ripples, while it is composited.
        mutable std::vector<RGBData> m_sampleColours;
        mutable std::vector<std::uint8_t> m_sampleDrawn;
        // Some ripple alive at that phase may hide what lies below it.
        mutable bool m_opaqueFront = false;

        // A row at a time, ripple by ripple (oldest first) over the points of
        // its span, side by side: each point's channels as composite() leaves
        // them, then the pixels as pixelOf() makes them.
        void startRow(int x0, int lanes) const;
        void startBlocks(int start, int lanes) const;
        void drawOnRow(std::uint32_t i, int y, int x0, int count) const;
        void drawSpan(std::uint32_t i, int y, int from, int to) const;
        void finishRow(int count, RGBData* out) const;
        // The gradient as packed colours (red in the low byte, alpha in the
        // high one), made the first time a row needs it; the masks only where
        // some colour lacks a component.
        void packGradient() const;

        // The points of the row run's samples: the x of each point of the
        // first (and with anti-aliasing the second) column of samples, the
        // packed channels of every sample point (each sample's points in a
        // row of their own), the packed pixels of their means, and per point
        // of one ripple's span whether it draws and its gradient position.
        mutable int m_rowX0 = 0;
        mutable int m_rowLanes = 0;
        mutable int m_rowPlanes = 1;
        mutable std::vector<float> m_rowXs;
        mutable std::vector<std::uint32_t> m_rowPoints;
        mutable std::vector<std::uint32_t> m_rowColours;
        mutable std::vector<std::int32_t> m_rowDrawn;
        mutable std::vector<std::int32_t> m_rowPositions;
        // Per block of points: whether some ripple may reach it (its points
        // then hold their channels).
        mutable std::vector<std::uint8_t> m_rowStarted;
        mutable int m_rowUnstarted = 0;
        mutable std::vector<std::uint32_t> m_packedGradient;
        mutable std::vector<std::uint32_t> m_gradientMasks;
    };

    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel);
    static QImage previewImage(const RippleParameters& parameters, int width, int height, const RGBData& background);
    static QPixmap previewPixmap(const RippleParameters& parameters, int width, int height);
    static QString describe(const RippleParameters& parameters);
};
