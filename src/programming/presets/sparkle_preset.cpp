/*
 * Turns a sparkle record into timed look elements and draws its icon. prepare has to succeed
 * first: it stores levels, ticks, density and a seeded random engine in State, and emitElement
 * then takes three numbers from that engine for each element. Elements therefore have to be
 * emitted in the same order to give the same sparkle. preview does not use State and only suggests
 * the look with scattered dots.
 */
#include "programming/presets/sparkle_preset.h"

#include "model/programming/fixture_model.h"
#include "model/programming/lkel.h"
#include "model/programming/sparkle_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "pellin_core/gui/checkerboard_brush.h"
#include "programming/element_fields.h"
#include "programming/element_targets.h"
#include "programming/look_builder.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr std::uint8_t SparkleWaveform = 16;

// Shifts base by up to half of spread either way; r = 32768 returns base itself. The spread must
// stay below 65536 so that the product fits 32 bits.
std::uint32_t jitter(PresetUtils::MinStd& engine, std::uint32_t base, std::uint32_t spread)
{
    const std::uint32_t r = PresetUtils::uniformInt(engine, 0, 65536);
    return base + ((spread * r) >> 16) - spread / 2;
}

} // namespace

std::uint32_t SparklePreset::seedOf(std::uint32_t firstElement, std::uint32_t positions, std::uint32_t fragmentSeed)
{
    // Element 0 with 10 positions and fragment seed 5 gives 16. Zero is replaced by 1, so the
    // result lies between 1 and 2147483646.
    const std::uint32_t seed = ((firstElement + 1) * positions + (fragmentSeed & 0xFFFF) + 1) % 2147483647u;
    return seed == 0 ? 1 : seed;
}

bool SparklePreset::prepare(State& state, const TimelineFragment& fragment, const ElementTargets& targets)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const SparkleParameters* parameters = element.parametersAs<SparkleParameters>();
    if (!parameters || (parameters->colourA.alpha == 0 && parameters->colourB.alpha == 0) || targets.isEmpty())
        return false;
    state.crossfadePath = ElementFields::crossfadePath(element);
    state.levels = PresetUtils::makeTwoColourLevels(parameters->colourB, parameters->colourA);
    state.sparkleTicks = parameters->value1 / 10;
    // emitElement divides by this density, so it must not reach zero.
    state.density = std::max(parameters->density, MinimumDensity);
    const std::uint32_t first = !targets.orderedElements.empty() ? targets.orderedElements.begin()->second.front()
                                                                 : targets.elements.front();
    state.engine = PresetUtils::MinStd(seedOf(first, targets.positionCount(), fragment.getValue()));
    return true;
}

void SparklePreset::emitElement(State& state, std::uint32_t, std::uint32_t, std::uint32_t elementId,
                                const FixtureModelElement& model, std::uint32_t target, std::int32_t duration,
                                std::int32_t fade, std::int32_t release, LookBuilder& builder)
{
    Lkel element = PresetUtils::newElement(elementId, target, state.crossfadePath, fade, release);
    element.setType(state.levels.layers[0].depth == PresetUtils::NoDepth ? LKEL_TRANSPARENCY : LKEL_VALUE);
    element.setFxTable(SparkleWaveform);
    // 32-bit products throughout, as the engine's tables expect.
    const std::uint32_t g = jitter(state.engine, 0xE000, 0xA000);
    // With 1000 ticks, g = 57344 and density 19660 this is 57344000 / 19660 = 2916; a lower
    // density lengthens the period.
    const std::uint32_t period = ((g * static_cast<std::uint32_t>(state.sparkleTicks)) & 0xFFFF0000u) / state.density;
    const std::uint32_t t = PresetUtils::uniformInt(state.engine, 0, 65536);
    // Places each element at a random point of its period: t = 32768 gives 1458 of 2916, and the
    // modulo turns 65536 into 0.
    const std::uint32_t offset = ((t % 65536u) * period) >> 16;
    const std::uint32_t v = jitter(state.engine, 0xE000, 0x4000);
    // Capping v at 65535 keeps the first product within 32 bits at full density, where 65536 *
    // 65536 would wrap to 0. With v = 57344 the example above gives 17202, then a size of 765 in a
    // period of 2916.
    const std::uint32_t size = (((state.density * std::min<std::uint32_t>(v, 0xFFFF)) >> 16) * period) >> 16;
    element.setFxTiming(static_cast<std::int32_t>(std::min<std::uint32_t>(period, 0x7FFFFFFF)),
                        static_cast<std::int32_t>(std::min<std::uint32_t>(offset, 0x7FFFFFFF)),
                        static_cast<std::int32_t>(std::min<std::uint32_t>(size, 0x7FFFFFFF)));
    PresetUtils::addLayers(element, state.levels, model, builder, duration);
}

QPixmap SparklePreset::preview(const SparkleParameters& parameters, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    // Zero width or height ends here, which also keeps cells - 1 below from wrapping.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    if (parameters.colourA.alpha != 0)
        painter.fillRect(QRect(0, 0, width, height), PresetUtils::fillColour(parameters.colourA));
    else
        painter.fillRect(QRect(0, 0, width, height), CheckerboardBrush(4));
    painter.setBrush(PresetUtils::fillColour(parameters.colourB));
    painter.setRenderHint(QPainter::Antialiasing);
    // Density 19660 gives 14 + 5 = 19 dots, and full density gives 55.
    const std::uint32_t dots = (((parameters.density * 25u) & 0x7FFFFFFFu) >> 15) + 5;
    const double radius = std::max(1, std::min(width, height) / 10) * 0.5;
    // Seeding with the dot count repeats the same pattern for the same density and size, so the
    // icon does not change between redraws.
    PresetUtils::MinStd engine(dots);
    const std::uint32_t cells = std::uint32_t(width) * std::uint32_t(height);
    for (std::uint32_t i = 0; i < dots; ++i) {
        const std::uint32_t p = PresetUtils::uniformInt(engine, 0, cells - 1);
        painter.drawEllipse(QRectF(p % std::uint32_t(width) - radius, p / std::uint32_t(width) - radius, 2 * radius,
                                   2 * radius));
    }
    return pixmap;
}
