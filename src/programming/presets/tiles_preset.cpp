#include "programming/presets/tiles_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/tiles_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "programming/element_fields.h"
#include "programming/look_builder.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/preset_utils.h"

#include <algorithm>

namespace {

std::uint32_t pairIndex(std::uint32_t tx, std::uint32_t ty)
{
    return ty + (tx + ty) * (tx + ty + 1) / 2;
}

} // namespace

TilesPreset::State::State(const TilesParameters& parameters, QSize size, std::int32_t durationMs, bool normalise)
    : gradient(parameters.gradient)
{
    // Steps, palettes and tile sizes divide: a stored 0 counts as 1.
    tileWidth = std::max<std::uint32_t>(parameters.width, 1);
    tileHeight = std::max<std::uint32_t>(parameters.height, 1);
    subdivisions = parameters.value4;
    paletteCount = std::max<std::uint32_t>(parameters.value3, 1);
    const std::uint32_t stepCount = std::max<std::uint32_t>(parameters.value2, 1);

    std::uint32_t ticks = parameters.timing / 10;
    if (!parameters.timingFlag)
        ticks = (std::uint32_t(std::max(durationMs, 0)) / 10) / std::max<std::uint32_t>(parameters.timing, 1);
    cycleTicks = static_cast<std::int32_t>(std::clamp<std::uint32_t>(ticks, 1, 0x7FFFFFFF));
    const ColourSequencePreset::Steps timing = ColourSequencePreset::stepTiming(cycleTicks, stepCount, parameters.value1);
    steps = static_cast<std::int32_t>(timing.count);
    holdShare = timing.holdShare;

    PresetUtils::MinStd engine(parameters.value5);
    paletteColours.resize(paletteCount);
    paletteLevels.resize(paletteCount);
    for (std::uint32_t p = 0; p < paletteCount; ++p) {
        for (std::int32_t i = 0; i < steps; ++i) {
            const auto position = static_cast<std::uint16_t>(PresetUtils::uniformInt(engine, 0, 65535));
            std::uint32_t level = 0;
            paletteColours[p].push_back(gradient.getColourAt(position, normalise, &level));
            paletteLevels[p].push_back(level);
        }
    }

    const std::uint32_t width = static_cast<std::uint32_t>(std::max(size.width(), 0));
    const std::uint32_t height = static_cast<std::uint32_t>(std::max(size.height(), 0));
    const std::uint64_t x = (std::uint64_t(width) + tileWidth - 1) / tileWidth;
    const std::uint64_t y = (std::uint64_t(height) + tileHeight - 1) / tileHeight;
    const std::uint64_t range = (x + y) * (x + y == 0 ? 0 : x + y - 1) / 2;
    if (range > MaximumTileValues)
        return;
    columns = static_cast<std::int32_t>(x);
    rows = static_cast<std::int32_t>(y);
    indexRange = static_cast<std::uint32_t>(range);
    values.reserve(indexRange);
    for (std::uint32_t i = 0; i < indexRange; ++i)
        values.push_back(PresetUtils::uniformInt(engine, 0, 65535));
}

bool TilesPreset::prepare(State& state, const TimelineFragment& fragment, std::uint32_t width, std::uint32_t height,
                          LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const TilesParameters* parameters = element.parametersAs<TilesParameters>();
    if (!parameters)
        return false;
    state = State(*parameters, QSize(int(std::min<std::uint32_t>(width, 0x7FFFFFFF)),
                                     int(std::min<std::uint32_t>(height, 0x7FFFFFFF))),
                  fragment.getDuration(), true);
    if (state.indexRange == 0)
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    for (std::uint32_t p = 0; p < state.paletteCount; ++p) {
        LookSequence sequence;
        for (std::size_t i = 0; i < state.paletteColours[p].size(); ++i) {
            const RGBData& colour = state.paletteColours[p][i];
            sequence.append(0, state.paletteLevels[p][i]);
            sequence.append(1, PresetUtils::byteLevel(255u - colour.red));
            sequence.append(2, PresetUtils::byteLevel(255u - colour.green));
            sequence.append(3, PresetUtils::byteLevel(255u - colour.blue));
            sequence.append(PresetUtils::FifthLayer, PresetUtils::byteLevel(colour.temperature));
        }
        sequence.closeLoops();
        state.sequenceIds.push_back(builder.addSequence(sequence));
    }
    return true;
}

std::optional<std::uint32_t> TilesPreset::tileIndex(const State& state, std::uint32_t x, std::uint32_t y)
{
    std::uint32_t w = state.tileWidth;
    std::uint32_t h = state.tileHeight;
    std::uint32_t tx = x / w;
    std::uint32_t ty = y / h;
    if (tx >= std::uint32_t(state.columns) || ty >= std::uint32_t(state.rows) || state.indexRange == 0)
        return std::nullopt;
    std::uint32_t index = pairIndex(tx, ty);
    if (state.subdivisions == 0)
        return index;
    bool acrossX = (state.values[index] & 2) != 0;
    for (std::uint32_t round = 0; round < state.subdivisions && w != 0 && h != 0; ++round) {
        const std::uint32_t v = state.values[index];
        if ((v & 1) == 0)
            break;
        const bool keeper = (v & 4) != 0;
        if (acrossX) {
            const std::uint32_t half = w / 2;
            const bool side = x % w >= half;
            w = half;
            if (side == keeper)
                break;
            tx += 1;
            acrossX = false;
        } else {
            const std::uint32_t half = h / 2;
            const bool side = y % h >= half;
            h = half;
            if (side == keeper)
                break;
            ty += 1;
            acrossX = true;
        }
        index = pairIndex(tx, ty) % state.indexRange;
    }
    return index;
}

int TilesPreset::sequenceOfTile(const State& state, std::uint32_t index)
{
    if (state.sequenceIds.empty())
        return 0;
    return state.sequenceIds[state.values[index] % state.paletteCount];
}

std::uint32_t TilesPreset::offsetOfTile(const State& state, std::uint32_t index)
{
    const std::uint64_t ticks = std::uint32_t(state.cycleTicks);
    return static_cast<std::uint32_t>((state.values[index] * ticks / 65535) % ticks);
}

void TilesPreset::emitElement(const State& state, std::uint32_t x, std::uint32_t y, std::uint32_t elementId,
                              const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                              std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    const std::optional<std::uint32_t> index = tileIndex(state, x, y);
    if (!index)
        return;
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setParameterId(PresetUtils::IntensityLayer);
    element.setType(LKEL_SEQUENCE_REF);
    element.setValue(static_cast<std::uint16_t>(sequenceOfTile(state, *index)));
    element.setFxTiming(state.cycleTicks, static_cast<std::int32_t>(offsetOfTile(state, *index)), state.holdShare);
    builder.addLkel(element, duration);
    PresetUtils::addReferenceColourLayers(element, model, builder, duration);
}

RGBData TilesPreset::colourAt(const State& state, std::uint32_t x, std::uint32_t y)
{
    const std::optional<std::uint32_t> index = tileIndex(state, x, y);
    if (!index)
        return RGBData();
    const std::vector<RGBData>& palette = state.paletteColours[state.values[*index] % state.paletteCount];
    const std::uint64_t step =
        std::uint64_t(offsetOfTile(state, *index)) * std::uint32_t(state.steps) / std::uint32_t(state.cycleTicks);
    return palette[std::min<std::size_t>(step, palette.size() - 1)];
}

QImage TilesPreset::previewImage(const TilesParameters& parameters, int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::black);
    const State state(parameters, image.size(), 0, true);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = PresetUtils::drawnColour(colourAt(state, std::uint32_t(x), std::uint32_t(y)));
            image.setPixel(x, y, c.isValid() ? c.rgba() : 0xFF000000u);
        }
    }
    return image;
}

QPixmap TilesPreset::preview(const TilesParameters& parameters, int width, int height)
{
    return QPixmap::fromImage(previewImage(parameters, width, height));
}
