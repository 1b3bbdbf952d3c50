#pragma once

// "Perlin Noise" elements: fractal noise over the pixel matrix, its third
// dimension time, looked up in the element's colour gradient. The time axis
// loops seamlessly over one effect cycle, so the baked frame array repeats
// without a seam.

#include "playback/noise_functions.h"
#include "programming/frame_array_renderer.h"
#include "programming/presets/gradient_table.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

class FrameArrayRegistry;
class TimelineFragment;
struct PerlinNoiseParameters;

class GradientNoisePreset
{
public:
    // Octaves past this add less than one part in 65536: a larger "Depth"
    // from a project file is cut here.
    static constexpr std::uint32_t MaxDepth = 16;

    class Renderer : public FrameArrayRenderer
    {
    public:
        // The parameters must outlive the renderer.
        Renderer(const PerlinNoiseParameters& parameters, QSize size);

        int frameCount(int durationMs) const override;
        RGBData colourAt(int x, int y, double phase) const override;
        // Improved noise a row at a time: the x part of every column and
        // octave is prepared once, the y part once a row, the z part once a
        // frame, and the lattice arithmetic runs across the row.
        void colourRow(int y, int x0, int count, double phase, RGBData* out) const override;
        // Improved noise renders a run for a stretch of frames at once: the
        // gradient terms of a run's corners for a z cell serve every frame
        // whose z lies in it.
        std::uint32_t framesAtOnce() const override;
        bool colourRunFrames(int y, int x0, int count, std::uint32_t first, std::uint32_t n, std::uint32_t frames,
                             RGBData* out) const override;

        std::int32_t offsetX() const { return m_offsetX; }
        std::int32_t offsetY() const { return m_offsetY; }
        float rate() const { return m_rate; }

    private:
        using Noise = float (*)(float, float, float);

        // The time of a phase on the noise's z axis; prepares the z part of
        // improved noise for it.
        float timeOf(double phase) const;
        float rowCoordinate(int y) const;
        float columnCoordinate(int x) const;
        // A run's sums start at 0; each octave's noise pair (m_first,
        // m_second) blends into them; the sums give the run's colours.
        void startRun(std::size_t n) const;
        void addOctave(std::size_t n, float z, float amplitude) const;
        void writeColours(const float* sums, std::size_t n, RGBData* out) const;
        // One octave of a run for every frame of the stretch, into m_stretchSums.
        void addOctaveAcrossFrames(const ImprovedNoiseZ* columns, int count, const ImprovedNoiseZ& row,
                                   float amplitude) const;
        // Simplex noise a run of pixels at a time.
        void simplexRow(int y, int x0, int count, double phase, RGBData* out) const;
        const PerlinNoiseParameters& m_parameters;
        int m_width = 0;
        int m_height = 0;
        std::int32_t m_offsetX = 0;
        std::int32_t m_offsetY = 0;
        // "Rate" as used: a rate that is not a positive number counts as 1.
        float m_rate = 1.0f;
        float m_z0 = 0.0f;
        std::uint32_t m_depth = 0;
        Noise m_noise = nullptr;
        GradientTable m_colours;
        // The z part of improved noise for the last frame asked.
        mutable float m_preparedZ = std::numeric_limits<float>::quiet_NaN();
        mutable ImprovedNoiseZ m_now;
        mutable ImprovedNoiseZ m_before;
        // The x part of improved noise, octave by octave, for the columns of
        // the matrix (none for a matrix too wide to keep them).
        std::vector<ImprovedNoiseZ> m_columns;
        // A row's sums and the noise pairs of one octave.
        mutable std::vector<float> m_sums;
        mutable std::vector<float> m_first;
        mutable std::vector<float> m_second;
        // The run's x coordinates at one octave.
        mutable std::vector<float> m_xs;
        // Simplex noise's x coordinates, octave by octave, for the columns of
        // the matrix (none for a matrix too wide to keep them).
        std::vector<float> m_simplexColumns;
        // Every column's x a finite number: runs may render across frames.
        bool m_columnsFinite = false;
        // The stretch's frames: the time of each and its prepared z values.
        struct FrameTime
        {
            float z = 0.0f;
            ImprovedNoiseZ now;
            ImprovedNoiseZ before;
        };
        mutable std::vector<FrameTime> m_frameTimes;
        // The stretch's sums, frame after frame, each of the run's padded count.
        mutable std::vector<float> m_stretchSums;
        // The run's x fades (padded), and its corners' terms for the z cells
        // of the current and the looping z.
        mutable std::vector<float> m_runFades;
        mutable std::vector<float> m_nowTerms;
        mutable std::vector<float> m_beforeTerms;
    };

    static int rebuildFrameArray(const TimelineFragment& fragment, const QString& folder,
                                 FrameArrayRegistry& frameArrays, const std::atomic<bool>& cancel);
    static QImage previewImage(const PerlinNoiseParameters& parameters, int width, int height);
    static QPixmap previewPixmap(const PerlinNoiseParameters& parameters, int width, int height);
    // The parameter summary: the gradient's stops, then the noise settings.
    static QString describe(const PerlinNoiseParameters& parameters);
};
