#pragma once

// "Gradient Mesh" elements: a grid of mesh nodes laid evenly over a pixel
// matrix, each running once per cycle through a colour gradient built at
// random from the element's colours; a pixel blends its four surrounding
// nodes bilinearly, each weighted by an influence that is fixed at random or
// pulses. Baked into the element's frame array.

#include "model/programming/colour_gradient.h"
#include "programming/frame_array_renderer.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class FrameArrayRegistry;
class TimelineEl;
class TimelineFragment;
struct GradientMeshParameters;

class GradientMeshPreset
{
public:
    // Project files may ask for anything: the mesh is cut to this many nodes
    // a side and stops a node.
    static constexpr std::uint32_t MaxNodesPerSide = 64;
    static constexpr std::uint32_t MaxStopsPerNode = 64;

    class Renderer : public FrameArrayRenderer
    {
    public:
        // The parameters must outlive the renderer.
        Renderer(const GradientMeshParameters& parameters, QSize size);

        int frameCount(int durationMs) const override;
        RGBData colourAt(int x, int y, double phase) const override;
        // A row at a time: the row's span and the phase's node colours once.
        void colourRow(int y, int x0, int count, double phase, RGBData* out) const override;
        // One node's gradient at the phase.
        RGBData nodeColourAt(std::uint32_t column, std::uint32_t row, double phase) const;

        std::uint32_t columns() const { return m_columns; }
        std::uint32_t rows() const { return m_rows; }

    private:
        // The two nodes a pixel coordinate lies between and its fraction of the way.
        struct Span
        {
            std::uint32_t first = 0;
            std::uint32_t second = 0;
            double fraction = 0.0;
        };
        static constexpr int MaxSpanTable = 65536;
        static Span spanOf(std::uint32_t nodes, int coordinate, int extent);

        struct MeshNode
        {
            ColourGradient gradient;
            double influence = 1.0;
            double phase = 0.0;
        };
        // Node colours and influences of the last phase asked: every pixel of
        // a frame shares them.
        void preparePhase(double phase) const;
        Span spanX(int x) const;
        Span spanY(int y) const;
        // The blend at a pixel between the spans, for the prepared phase.
        RGBData blend(const Span& sx, const Span& sy) const;

        const GradientMeshParameters& m_parameters;
        int m_width = 0;
        int m_height = 0;
        std::uint32_t m_columns = 1;
        std::uint32_t m_rows = 1;
        std::vector<MeshNode> m_nodes;
        std::vector<Span> m_spansX;
        std::vector<Span> m_spansY;
        mutable double m_cachedPhase = -1.0;
        // Red, green and blue of each node.
        mutable std::vector<std::array<double, 3>> m_cachedColours;
        mutable std::vector<double> m_cachedInfluence;
    };

    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel);
    static QImage previewImage(const GradientMeshParameters& parameters, int width, int height);
    static QPixmap previewPixmap(const GradientMeshParameters& parameters, int width, int height);
    // Turns the element into a gradient mesh of random colours and layout,
    // drawn from a generator of its own seeded from the clock.
    static void makeRandomElement(TimelineEl& element);
};
