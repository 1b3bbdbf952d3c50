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
#include "programming/presets/crossfade_preset.h"

#include <memory>

namespace {

// The fixture-model element of a fixture element; the fixture and its model
// are read once per fixture, as elements arrive grouped by fixture.
class ModelElementCache
{
public:
    const FixtureModelElement* lookup(std::uint32_t elementId)
    {
        const auto element = Archive::findObject<FixtureElement>(elementId);
        if (!element)
            return nullptr;
        if (element->getFixtureId() != m_fixtureId || !m_model) {
            const auto fixture = Archive::findObject<Fixture>(element->getFixtureId());
            if (!fixture)
                return nullptr;
            auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
            if (!model)
                return nullptr;
            m_fixtureId = element->getFixtureId();
            m_model = model;
        }
        const auto& elements = m_model->getElements();
        const std::uint32_t index = element->getElementIndex();
        return index < elements.size() ? &elements[index] : nullptr;
    }

private:
    std::uint32_t m_fixtureId = 0xFFFFFFFFu;
    Archive::ConstObjectPtr<FixtureModel> m_model;
};

std::int32_t startFade(const TimelineFragment& fragment)
{
    return fragment.getFade() == TimelineFragment::Unset ? 0 : fragment.getFade() / 10;
}

} // namespace

namespace CompileDrivers {

void drivePlain(const TimelineFragment& fragment, const ElementTargets& targets, const DriverEmit& emitStep)
{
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
        skew.splitForIndex(position, s.fade, s.release);
        emitStep(s);
    };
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
    const std::uint32_t size = groupSize == 0 ? 1 : groupSize;
    if (repeat < 2)
        repeat = (count + size - 1) / size;
    if (repeat == 0)
        return;
    const SkewGeometry skew = SkewGeometry::fromEffect(fragment.getTimelineEl(), fragment.getValue(), count, -1);
    ModelElementCache cache;
    DriverStep s;
    s.count = repeat;
    auto startGroup = [&](std::uint32_t group) {
        s.fade = startFade(fragment);
        s.release = 0;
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
        bool first = true;
        std::uint32_t previous = 0;
        for (const auto& [key, ids] : targets.orderedElements) {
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
    for (std::uint32_t start = 0; start < count; start += size) {
        startGroup(start / size);
        for (std::uint32_t i = start; i < start + size && i < count; ++i)
            step(targets.elements[i]);
    }
}

bool drivePixelMatrix(const TimelineFragment& fragment, std::uint32_t pixelMatrixId,
                      const std::function<bool(std::uint32_t, std::uint32_t)>& prepare, const DriverEmit& emitStep)
{
    const auto stored = Archive::findObject<PixelMatrix>(pixelMatrixId);
    if (!stored)
        return false;
    auto matrix = std::unique_ptr<PixelMatrix>(static_cast<PixelMatrix*>(stored->clone().release()));
    matrix->buildCache(DatabasePixelMatrixContext());
    const std::uint32_t width = static_cast<std::uint32_t>(std::max(matrix->getSize().width(), 0));
    const std::uint32_t height = static_cast<std::uint32_t>(std::max(matrix->getSize().height(), 0));
    if (!prepare(width, height))
        return true;
    const SkewGeometry skew = SkewGeometry::fromEffect(fragment.getTimelineEl(), fragment.getValue(), width,
                                                       static_cast<std::int32_t>(height));
    ModelElementCache cache;
    for (const auto& [cell, pairs] : matrix->getInsideCells()) {
        DriverStep s;
        s.x = static_cast<std::uint32_t>(cell.x());
        s.y = static_cast<std::uint32_t>(cell.y());
        s.fade = startFade(fragment);
        s.release = 0;
        skew.splitForCell(s.x, s.y, s.fade, s.release);
        for (const auto& [fixture, elementId] : pairs) {
            s.model = cache.lookup(elementId);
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
