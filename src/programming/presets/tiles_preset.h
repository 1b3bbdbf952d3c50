#pragma once

// "Tiles" elements: a pixel matrix cut into rectangular tiles, some halved,
// every tile stepping through one of a few random colour palettes at its own
// phase. The palettes are drawn from the element's gradient and registered
// as look sequences; the fixtures refer to their tile's palette.

#include "model/core/rgb_data.h"
#include "model/programming/colour_gradient.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class FixtureModelElement;
class LookBuilder;
class TimelineFragment;
struct TilesParameters;

class TilesPreset
{
public:
    // The index range grows with the square of the tile columns plus rows;
    // a matrix needing more tile values than this compiles to nothing.
    static constexpr std::uint32_t MaximumTileValues = 1u << 24;

    struct State
    {
        State() = default;
        // The tiles and palettes of the parameters over a matrix of `size`;
        // the same inputs always give the same state.
        State(const TilesParameters& parameters, QSize size, std::int32_t durationMs, bool normalise);

        std::uint8_t crossfadePath = 0;
        ColourGradient gradient;
        std::uint32_t tileWidth = 1;
        std::uint32_t tileHeight = 1;
        std::uint32_t subdivisions = 0;
        std::uint32_t paletteCount = 1;
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        std::uint32_t indexRange = 0;
        std::int32_t steps = 1;
        std::vector<std::uint32_t> values;
        // Per palette, its colours (full brightness) and their brightnesses.
        std::vector<std::vector<RGBData>> paletteColours;
        std::vector<std::vector<std::uint32_t>> paletteLevels;
        std::vector<int> sequenceIds;
        std::int32_t cycleTicks = 1;
        std::int32_t holdShare = 4095;
    };

    static bool prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height,
                        LookBuilder& builder);
    static void emitElement(const State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                            const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                            std::int32_t fade, std::int32_t release, LookBuilder& builder);

    // The tile value index of a pixel; none outside the matrix.
    static std::optional<std::uint32_t> tileIndex(const State& state, std::uint32_t x, std::uint32_t y);
    static int sequenceOfTile(const State& state, std::uint32_t index);
    static std::uint32_t offsetOfTile(const State& state, std::uint32_t index);
    // The palette colour a pixel shows at the start of the cycle.
    static RGBData colourAt(const State& state, std::uint32_t x, std::uint32_t y);
    static QImage previewImage(const TilesParameters& parameters, int width, int height);
    static QPixmap preview(const TilesParameters& parameters, int width, int height);
};
