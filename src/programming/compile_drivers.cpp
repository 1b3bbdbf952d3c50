/*
 * Turns one timeline fragment into look-builder output, element by element. Each compile function
 * lets a preset's `prepare` fill a state from the fragment, then a driver walks the targets and
 * passes one `DriverStep` per fixture element to the preset's `emitElement`. The walk is plain,
 * grouped, or over the cells of a pixel matrix, and it settles the position, fade and release of
 * the step. State and builder are captured by reference, which works because the drivers call back
 * before they return. If `prepare` refuses, nothing is emitted; an element whose model cannot be
 * found is skipped alone.
 */
#include "programming/compile_drivers.h"

#include "archive/typed_access.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/timeline_fragment.h"
#include "playback/skew_geometry.h"
#include "programming/element_targets.h"
#include "programming/look_builder.h"
#include "programming/presets/colour_preset.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/colour_sequence_2d_preset.h"
#include "programming/presets/colour_sequence_preset.h"
#include "programming/presets/crossfade_preset.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/static_gradient_preset.h"
#include "programming/presets/strobe_preset.h"
#include "programming/presets/tiles_preset.h"

#include <memory>

namespace {

// The fixture-model element of a fixture element; the fixture and its model
// are read once per fixture, as elements arrive grouped by fixture.
class ModelElementCache
{
public:
    // The returned pointer goes into the element list of the cached model, so it holds only until
    // a lookup for another fixture replaces that model. Use it within the current step and do not
    // store it.
    const FixtureModelElement* lookup(std::uint32_t elementId)
    {
        const auto element = Archive::findObject<FixtureElement>(elementId);
        if (!element)
            return nullptr;
        // `!m_model` forces the first read even if a fixture id happens to equal the initial value
        // of `m_fixtureId`.
        if (element->getFixtureId() != m_fixtureId || !m_model) {
            const auto fixture = Archive::findObject<Fixture>(element->getFixtureId());
            if (!fixture)
                return nullptr;
            auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
            if (!model)
                return nullptr;
            // Id and model change together, after both reads have succeeded. A failed read
            // therefore leaves the previous pair intact, and the cache never joins a new id to an
            // old model.
            m_fixtureId = element->getFixtureId();
            m_model = model;
        }
        const auto& elements = m_model->getElements();
        const std::uint32_t index = element->getElementIndex();
        // An index beyond the model's list, such as 4 in a model with 4 elements, gives null, and
        // the drivers pass over the element.
        return index < elements.size() ? &elements[index] : nullptr;
    }

private:
    std::uint32_t m_fixtureId = 0xFFFFFFFFu;
    Archive::ConstObjectPtr<FixtureModel> m_model;
};

std::int32_t startFade(const TimelineFragment& fragment)
{
    // `Unset` has to be tested before the division, or a tenth of the marker would pass as a real
    // fade. The integer division drops the remainder: 1259 gives 125.
    return fragment.getFade() == TimelineFragment::Unset ? 0 : fragment.getFade() / 10;
}

// A fixture-ordered preset: `prepare` fills the state (false: nothing is
// emitted), then every fixture element is emitted at its position, grouped
// when `grouped` is set.
template <class Preset, class Prepare>
void compileOrdered(const TimelineFragment& fragment, const ElementTargets& targets, bool grouped,
                    std::uint32_t groupSize, std::uint32_t repeat, LookBuilder& builder, Prepare&& prepare)
{
    typename Preset::State state;
    if (!prepare(state))
        return;
    const std::uint32_t target = targets.targetId();
    // `target` and the duration are the same for every step; position, count, fade and release
    // come from the driver, so a preset does not need to know which walk is running.
    const DriverEmit emitStep = [&](const DriverStep& s) {
        Preset::emitElement(state, s.position, s.count, s.elementId, *s.model, target, fragment.getDuration(), s.fade,
                            s.release, builder);
    };
    // Without `grouped`, `groupSize` and `repeat` are ignored, which is why ungrouped callers can
    // pass 0 for both.
    if (grouped)
        CompileDrivers::driveGrouped(fragment, targets, groupSize, repeat, emitStep);
    else
        CompileDrivers::drivePlain(fragment, targets, emitStep);
}

// A pixel-matrix preset: `prepare` gets the matrix width and height.
template <class Preset, class Prepare>
void compileMatrix(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                   std::uint32_t pixelMatrixId, Prepare&& prepare)
{
    // Contour evaluators and tile tables can be large: the state lives on the heap.
    auto state = std::make_unique<typename Preset::State>();
    // The state exists before the walk but is filled inside it, since the matrix size is known
    // only once the driver has loaded the matrix.
    CompileDrivers::drivePixelMatrix(
        fragment, pixelMatrixId, [&](std::uint32_t width, std::uint32_t height) { return prepare(*state, width, height); },
        [&](const DriverStep& s) {
            Preset::emitElement(*state, s.x, s.y, s.elementId, *s.model, target, fragment.getDuration(), s.fade,
                                s.release, builder);
        });
}

} // namespace

namespace CompileDrivers {

void drivePlain(const TimelineFragment& fragment, const ElementTargets& targets, const DriverEmit& emitStep)
{
    // The same count feeds the skew and every step, so both measure a position against the same
    // total.
    const std::uint32_t count = targets.positionCount();
    const SkewGeometry skew = SkewGeometry::fromEffect(fragment.getTimelineEl(), fragment.getValue(), count, -1);
    ModelElementCache cache;
    auto step = [&](std::uint32_t position, std::uint32_t elementId) {
        const FixtureModelElement* model = cache.lookup(elementId);
        if (!model)
            return;
        DriverStep s;
        s.position = position;
        s.count = count;
        s.elementId = elementId;
        s.model = model;
        s.fade = startFade(fragment);
        s.release = 0;
        // The split starts from the full fade and a zero release, so both are set anew for each
        // element.
        skew.splitForIndex(position, s.fade, s.release);
        emitStep(s);
    };
    // The ordered map takes precedence; the flat list is used only when the map is empty. Elements
    // under one key share its position, and with it the same fade and release, while in the flat
    // list each element has its own index.
    if (!targets.orderedElements.empty()) {
        for (const auto& [key, ids] : targets.orderedElements)
            for (std::uint32_t id : ids)
                step(key, id);
    } else {
        for (std::uint32_t i = 0; i < targets.elements.size(); ++i)
            step(i, targets.elements[i]);
    }
}

void driveGrouped(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                  std::uint32_t repeat, const DriverEmit& emitStep)
{
    const std::uint32_t count = targets.positionCount();
    // A size of 0 counts as 1, which keeps the divisions below valid.
    const std::uint32_t size = groupSize == 0 ? 1 : groupSize;
    // A repeat of 0 or 1 means no repetition: it becomes the number of groups, rounded up. With 10
    // positions and size 4 that is 13 / 4 = 3, the last group holding two.
    if (repeat < 2)
        repeat = (count + size - 1) / size;
    // With no positions the rounding gives 0, which `group % repeat` could not divide by.
    if (repeat == 0)
        return;
    const SkewGeometry skew = SkewGeometry::fromEffect(fragment.getTimelineEl(), fragment.getValue(), count, -1);
    ModelElementCache cache;
    // One step is reused for the whole walk: `startGroup` sets position, fade and release, and
    // `step` changes only the model and element id, so a group's elements stay alike.
    DriverStep s;
    s.count = repeat;
    auto startGroup = [&](std::uint32_t group) {
        s.fade = startFade(fragment);
        s.release = 0;
        // The skew uses the group's first position and does not wrap, while the preset's position
        // does. With size 4 and repeat 3, group 5 is skewed at index 20 but emitted at position 2
        // of 3.
        skew.splitForIndex(size * group, s.fade, s.release);
        s.position = group % repeat;
    };
    auto step = [&](std::uint32_t elementId) {
        s.model = cache.lookup(elementId);
        if (!s.model)
            return;
        s.elementId = elementId;
        emitStep(s);
    };
    if (!targets.orderedElements.empty()) {
        // Group 0 equals the initial `previous`, so without `first` its elements would be emitted
        // before `startGroup` had set their fade and position.
        bool first = true;
        std::uint32_t previous = 0;
        for (const auto& [key, ids] : targets.orderedElements) {
            // Keys are positions, and neighbours may share a group: with size 4, keys 0 to 3 fall
            // in group 0 and key 4 opens group 1.
            const std::uint32_t group = key / size;
            if (first || group != previous)
                startGroup(group);
            first = false;
            previous = group;
            for (std::uint32_t id : ids)
                step(id);
        }
        return;
    }
    // Here `count` indexes the flat list directly, so it must not exceed the list's length. The
    // second bound ends a short last group: 10 positions of size 4 start at 0, 4 and 8, and the
    // last covers 8 and 9.
    for (std::uint32_t start = 0; start < count; start += size) {
        startGroup(start / size);
        for (std::uint32_t i = start; i < start + size && i < count; ++i)
            step(targets.elements[i]);
    }
}

// False means the matrix was not found. A refusal by `prepare` still returns true, with nothing
// emitted.
bool drivePixelMatrix(const TimelineFragment& fragment, std::uint32_t pixelMatrixId,
                      const std::function<bool(std::uint32_t, std::uint32_t)>& prepare, const DriverEmit& emitStep)
{
    const auto stored = Archive::findObject<PixelMatrix>(pixelMatrixId);
    if (!stored)
        return false;
    // The stored object is shared and read-only, so the cache is built on a private clone, which
    // is freed when the walk ends.
    auto matrix = std::unique_ptr<PixelMatrix>(static_cast<PixelMatrix*>(stored->clone().release()));
    matrix->buildCache(DatabasePixelMatrixContext());
    // Clamped before the cast, as a width of -1 would otherwise become 4294967295.
    const std::uint32_t width = static_cast<std::uint32_t>(std::max(matrix->getSize().width(), 0));
    const std::uint32_t height = static_cast<std::uint32_t>(std::max(matrix->getSize().height(), 0));
    if (!prepare(width, height))
        return true;
    // Skew runs over both dimensions here; the linear walks pass -1 in place of a height.
    const SkewGeometry skew = SkewGeometry::fromEffect(fragment.getTimelineEl(), fragment.getValue(), width,
                                                       static_cast<std::int32_t>(height));
    ModelElementCache cache;
    // All elements of a cell share its coordinates, fade and release. Position and count are not
    // filled in by this walk, so matrix presets must work from `x` and `y`.
    for (const auto& [cell, pairs] : matrix->getInsideCells()) {
        DriverStep s;
        s.x = static_cast<std::uint32_t>(cell.x());
        s.y = static_cast<std::uint32_t>(cell.y());
        s.fade = startFade(fragment);
        s.release = 0;
        skew.splitForCell(s.x, s.y, s.fade, s.release);
        for (const auto& [fixture, elementId] : pairs) {
            s.model = cache.lookup(elementId);
            // Skips just this element; others in the same cell are still emitted.
            if (!s.model)
                continue;
            s.elementId = elementId;
            emitStep(s);
        }
    }
    return true;
}

} // namespace CompileDrivers

void compileColourElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                          std::uint32_t repeat, LookBuilder& builder)
{
    ColourPreset::State state;
    if (!ColourPreset::prepare(state, fragment))
        return;
    const std::uint32_t target = targets.targetId();
    CompileDrivers::driveGrouped(fragment, targets, groupSize, repeat, [&](const DriverStep& s) {
        ColourPreset::emitElement(state, s.position, s.count, s.elementId, *s.model, target, fragment.getDuration(),
                                  s.fade, s.release, builder);
    });
}

// Crossfade's `emitElement` takes neither position nor count, so it cannot go through
// `compileOrdered`, which passes both. Elements differ only by model and by their share of the
// fade.
void compileCrossfadeElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder)
{
    CrossfadePreset::State state;
    if (!CrossfadePreset::prepare(state, fragment))
        return;
    const std::uint32_t target = targets.targetId();
    CompileDrivers::drivePlain(fragment, targets, [&](const DriverStep& s) {
        CrossfadePreset::emitElement(state, s.elementId, *s.model, target, fragment.getDuration(), s.fade, s.release,
                                     builder);
    });
}

void compileGradientElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                            std::uint32_t repeat, LookBuilder& builder)
{
    compileOrdered<StaticGradientPreset>(fragment, targets, true, groupSize, repeat, builder, [&](auto& state) {
        return StaticGradientPreset::prepare(state, fragment);
    });
}

void compileRandomElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                          std::uint32_t repeat, LookBuilder& builder)
{
    // `prepare` also receives the builder, and runs before the first element is emitted.
    compileOrdered<RandomPreset>(fragment, targets, true, groupSize, repeat, builder,
                                 [&](auto& state) { return RandomPreset::prepare(state, fragment, builder); });
}

void compileRainbowElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                           std::uint32_t repeat, LookBuilder& builder)
{
    compileOrdered<RainbowPreset>(fragment, targets, true, groupSize, repeat, builder,
                                  [&](auto& state) { return RainbowPreset::prepare(state, fragment); });
}

void compileStrobeElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder)
{
    compileOrdered<StrobePreset>(fragment, targets, false, 0, 0, builder,
                                 [&](auto& state) { return StrobePreset::prepare(state, fragment); });
}

void compileSparkleElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder)
{
    // `prepare` sees the whole target set, not just the fragment, before the walk begins.
    compileOrdered<SparklePreset>(fragment, targets, false, 0, 0, builder,
                                  [&](auto& state) { return SparklePreset::prepare(state, fragment, targets); });
}

void compileChaseElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                         std::uint32_t repeat, LookBuilder& builder)
{
    compileOrdered<ColourSequencePreset>(fragment, targets, true, groupSize, repeat, builder, [&](auto& state) {
        return ColourSequencePreset::prepare(state, fragment, builder);
    });
}

void compileWaveElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder)
{
    compileOrdered<ColourOnColourPreset>(fragment, targets, false, 0, 0, builder,
                                         [&](auto& state) { return ColourOnColourPreset::prepare(state, fragment); });
}

// Same preset and `prepare` as the plain wave; only the walk differs. With size 1 and repeat 0, 10
// positions give 10 groups of one, matching the plain walk as long as the keys stay below 10.
void compileGroupedWaveElement(const TimelineFragment& fragment, const ElementTargets& targets,
                               std::uint32_t groupSize, std::uint32_t repeat, LookBuilder& builder)
{
    compileOrdered<ColourOnColourPreset>(fragment, targets, true, groupSize, repeat, builder,
                                         [&](auto& state) { return ColourOnColourPreset::prepare(state, fragment); });
}

void compileFlickerElement(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder)
{
    compileOrdered<FlickerPreset>(fragment, targets, false, 0, 0, builder,
                                  [&](auto& state) { return FlickerPreset::prepare(state, fragment, builder); });
}

void compileBurstElement(const TimelineFragment& fragment, const ElementTargets& targets, std::uint32_t groupSize,
                         std::uint32_t repeat, LookBuilder& builder)
{
    // `prepare` gets the targets but neither `groupSize` nor `repeat`; grouping reaches this
    // preset only through the position and count of each step.
    compileOrdered<BurstPreset>(fragment, targets, true, groupSize, repeat, builder,
                                [&](auto& state) { return BurstPreset::prepare(state, fragment, targets); });
}

// The matrix functions take `target` from the caller, having no `ElementTargets` to ask; the
// elements come from the matrix cells.
void compileRainbow2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                             std::uint32_t pixelMatrixId)
{
    compileMatrix<Rainbow2DPreset>(fragment, builder, target, pixelMatrixId, [&](auto& state, auto w, auto h) {
        return Rainbow2DPreset::prepare(state, fragment, w, h);
    });
}

void compileGradient2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                              std::uint32_t pixelMatrixId)
{
    compileMatrix<Gradient2DPreset>(fragment, builder, target, pixelMatrixId, [&](auto& state, auto w, auto h) {
        return Gradient2DPreset::prepare(state, fragment, w, h);
    });
}

void compileWave2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                          std::uint32_t pixelMatrixId)
{
    compileMatrix<ColourOnColour2DPreset>(fragment, builder, target, pixelMatrixId, [&](auto& state, auto w, auto h) {
        return ColourOnColour2DPreset::prepare(state, fragment, w, h);
    });
}

void compileChase2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                           std::uint32_t pixelMatrixId)
{
    compileMatrix<ColourSequence2DPreset>(fragment, builder, target, pixelMatrixId, [&](auto& state, auto w, auto h) {
        return ColourSequence2DPreset::prepare(state, fragment, w, h, builder);
    });
}

void compileTilesElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                         std::uint32_t pixelMatrixId)
{
    compileMatrix<TilesPreset>(fragment, builder, target, pixelMatrixId, [&](auto& state, auto w, auto h) {
        return TilesPreset::prepare(state, fragment, w, h, builder);
    });
}

// Where the linear burst prepares from the targets, this one prepares from the matrix width and
// height.
void compileBurst2DElement(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                           std::uint32_t pixelMatrixId)
{
    compileMatrix<Burst2DPreset>(fragment, builder, target, pixelMatrixId, [&](auto& state, auto w, auto h) {
        return Burst2DPreset::prepare(state, fragment, w, h);
    });
}
