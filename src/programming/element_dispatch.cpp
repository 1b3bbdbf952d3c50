/*
 * Compiles one timeline fragment into look elements, values, references and releases, which it
 * hands to a LookBuilder. renderTimelineElement picks the route by element type: presets ordered
 * by fixture resolve ElementTargets first, matrix presets and frame arrays run once per targeted
 * pixel matrix, and scenes become references to their stored look. releaseTimelineElement is the
 * counterpart that lets go of the same targets. Model objects are looked up by id on each call,
 * and a lookup that finds nothing mostly ends in no output.
 */
#include "programming/element_dispatch.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/programming/burst_parameters.h"
#include "model/programming/chase_parameters.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/database_group_context.h"
#include "model/programming/fireflies_parameters.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/gradient_mesh_parameters.h"
#include "model/programming/gradient_parameters.h"
#include "model/programming/look.h"
#include "model/programming/media_parameters.h"
#include "model/programming/perlin_noise_parameters.h"
#include "model/programming/rainbow_parameters.h"
#include "model/programming/random_parameters.h"
#include "model/programming/ripple_parameters.h"
#include "model/programming/scene_parameters.h"
#include "model/programming/starfield_parameters.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_parameters.h"
#include "playback/skew_geometry.h"
#include "programming/compile_drivers.h"
#include "programming/cue_filter.h"
#include "programming/element_fields.h"
#include "programming/element_targets.h"
#include "programming/look_builder.h"
#include "programming/presets/preset_utils.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The parameter id of a scene reference that stands for a single fixture element; the reference
// for the scene's DALI part carries 0xFF instead.
constexpr std::uint8_t SceneReferenceLayer = 0x3F;

std::int32_t hundredths(std::int32_t ms)
{
    // An unset time becomes 0, and the division drops the rest: 1259 ms gives 125 and 9 ms gives
    // 0.
    return ms == TimelineFragment::Unset ? 0 : ms / 10;
}

void handOnReferences(const TimelineFragment& fragment, const ElementTargets& targets, LookBuilder& builder)
{
    // References carry the element itself, so the builder receives its type and parameters along
    // with the times. Both times go in as hundredths, like those of the look elements.
    for (const FixOrGroupKey& key : targets.references)
        builder.addReference(key, fragment.getTimelineEl(), fragment.getDuration() / 10,
                             hundredths(fragment.getFade()));
}

// The group size and repeat of a colour element.
std::pair<std::uint32_t, std::uint32_t> colourGrouping(const TimelineEl& element)
{
    // An element without a colour record falls back to groups of one and a repeat of 0.
    const ColourParameters* parameters = element.parametersAs<ColourParameters>();
    return parameters ? std::make_pair<std::uint32_t, std::uint32_t>(parameters->count1, parameters->count2)
                      : std::make_pair<std::uint32_t, std::uint32_t>(1, 0);
}

// The group size and repeat of the grouped look-element presets; (1, 0) when the record is missing.
template <class P, std::uint16_t P::*Size, std::uint16_t P::*Repeat>
std::pair<std::uint32_t, std::uint32_t> groupingOf(const TimelineEl& element)
{
    const P* parameters = element.parametersAs<P>();
    // The explicit pair types turn the arguments into rvalue references. They bind because the
    // 16-bit fields convert to temporaries; a 32-bit field passed this way would not compile.
    return parameters ? std::make_pair<std::uint32_t, std::uint32_t>(parameters->*Size, parameters->*Repeat)
                      : std::make_pair<std::uint32_t, std::uint32_t>(1, 0);
}

// The fixture-ordered look-element presets beyond "Colour", "White" and
// "Crossfade"; false for any other type.
bool renderOrderedPreset(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const std::int32_t type = element.getType();
    // This first switch decides which types are handled, before any targets are resolved. Keep it
    // in step with the one below: a type listed only here would return true and emit nothing, and
    // a type listed only below would never be reached.
    switch (type) {
    case TimelineElGradient:
    case TimelineElRandom:
    case TimelineElRainbow:
    case TimelineElStrobe:
    case TimelineElSparkle:
    case TimelineElChase:
    case TimelineElWave:
    case TimelineElFlicker:
    case TimelineElBurst:
        break;
    default:
        return false;
    }
    const ElementTargets targets(element);
    // An element can have reference rows and no fixture elements, so empty targets skip the preset
    // but not the hand-on of references further down.
    if (!targets.isEmpty()) {
        switch (type) {
        case TimelineElGradient: {
            // Which fields hold the group size and repeat differs by record: value1 and value2
            // here, value2 and value3 for random, rainbow and chase. All are 16-bit, so the
            // compiler does not catch a mix-up.
            const auto [size, repeat] = groupingOf<GradientParameters, &GradientParameters::value1,
                                                   &GradientParameters::value2>(element);
            compileGradientElement(fragment, targets, size, repeat, builder);
            break;
        }
        case TimelineElRandom: {
            const auto [size, repeat] =
                groupingOf<RandomParameters, &RandomParameters::value2, &RandomParameters::value3>(element);
            compileRandomElement(fragment, targets, size, repeat, builder);
            break;
        }
        case TimelineElRainbow: {
            const auto [size, repeat] =
                groupingOf<RainbowParameters, &RainbowParameters::value2, &RainbowParameters::value3>(element);
            compileRainbowElement(fragment, targets, size, repeat, builder);
            break;
        }
        case TimelineElStrobe:
            compileStrobeElement(fragment, targets, builder);
            break;
        case TimelineElSparkle:
            compileSparkleElement(fragment, targets, builder);
            break;
        case TimelineElChase: {
            const auto [size, repeat] =
                groupingOf<ChaseParameters, &ChaseParameters::value2, &ChaseParameters::value3>(element);
            compileChaseElement(fragment, targets, size, repeat, builder);
            break;
        }
        case TimelineElWave: {
            const auto [size, repeat] =
                groupingOf<WaveParameters, &WaveParameters::value1, &WaveParameters::value2>(element);
            // A size of 0 selects the ungrouped wave. A missing record yields (1, 0) and therefore
            // takes the grouped one, with groups of one.
            if (size != 0)
                compileGroupedWaveElement(fragment, targets, size, repeat, builder);
            else
                compileWaveElement(fragment, targets, builder);
            break;
        }
        case TimelineElFlicker:
            compileFlickerElement(fragment, targets, builder);
            break;
        case TimelineElBurst: {
            const auto [size, repeat] =
                groupingOf<BurstParameters, &BurstParameters::value1, &BurstParameters::value2>(element);
            compileBurstElement(fragment, targets, size, repeat, builder);
            break;
        }
        default:
            break;
        }
    }
    // Only these hand their output rows on.
    if (type == TimelineElRandom || type == TimelineElRainbow || type == TimelineElStrobe || type == TimelineElSparkle
        || type == TimelineElChase)
        handOnReferences(fragment, targets, builder);
    // True means the type belongs here, even when nothing was emitted, so the caller tries no
    // other route.
    return true;
}

using MatrixPreset = void (*)(const TimelineFragment&, LookBuilder&, std::uint32_t target, std::uint32_t matrix);

// The pixel-matrix look-element presets; null for any other type.
MatrixPreset matrixPresetOf(std::int32_t type)
{
    // The result is passed on as the operation of renderPixelMatrixTargets, which calls it once
    // for each matrix it finds. Null tells the caller to go on with its other routes.
    switch (type) {
    case TimelineElRainbow2D:
        return compileRainbow2DElement;
    case TimelineElGradient2D:
        return compileGradient2DElement;
    case TimelineElWave2D:
        return compileWave2DElement;
    case TimelineElChase2D:
        return compileChase2DElement;
    case TimelineElTiles:
        return compileTilesElement;
    case TimelineElBurst2D:
        return compileBurst2DElement;
    default:
        return nullptr;
    }
}

// The target id of a scene element's first row; false when the row gives none.
bool sceneTarget(const TimelineEl& element, std::uint32_t& target, FixOrGroupKey& row)
{
    if (element.linkedRows.empty())
        return false;
    // Only the first linked row counts; a scene element with several rows is compiled for that one
    // alone.
    row = *element.linkedRows.begin();
    std::int32_t id;
    switch (row.getKind()) {
    case RowKind::SpaceRow:
        // A negative id means that the space gives no target, and it must be caught before the
        // mask below would turn it into a valid-looking number.
        id = spaceTargetId(row.getObjectId());
        if (id < 0)
            return false;
        break;
    case RowKind::SceneRow:
        // Scene targets count down from 1024: object id 5 gives 1019.
        id = 1024 - static_cast<std::int32_t>(row.getObjectId());
        break;
    case FixOrGroupKey::Group:
        id = groupTargetId(row.getObjectId());
        break;
    default:
        return false;
    }
    // The target keeps 12 bits, so a negative id wraps to the top of the range: -6 becomes 4090.
    target = static_cast<std::uint32_t>(id) & 0xFFF;
    return true;
}

Archive::ConstObjectPtr<StaticScene> sceneOf(const TimelineEl& element)
{
    // An empty pointer covers a missing record, a negative id and a scene that is not found.
    // Callers that get a scene can therefore rely on the parameters being there.
    const SceneParameters* parameters = element.parametersAs<SceneParameters>();
    if (!parameters || parameters->sceneId < 0)
        return {};
    return Archive::findObject<StaticScene>(static_cast<std::uint32_t>(parameters->sceneId));
}

// Numbers the scene's elements for the skew: by the user number of their
// fixture, then by their place in the fixture.
std::map<std::uint32_t, std::uint32_t> sceneOrder(const Pellin::Bitvector& mask)
{
    // Keyed by user number, so iterating the map gives the fixtures in the order users see. The
    // value holds the fixture id and those of its elements that are in the mask.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::vector<std::uint32_t>>> byNumber;
    for (std::size_t id = mask.find_first(); id != Pellin::Bitvector::npos; id = mask.find_next(id)) {
        const auto element = Archive::findObject<FixtureElement>(static_cast<std::uint32_t>(id));
        // Elements whose object or fixture cannot be found get no number, and renderScene then
        // treats them as index 0.
        if (!element)
            continue;
        const auto fixture = Archive::findObject<Fixture>(element->getFixtureId());
        if (!fixture)
            continue;
        auto& entry = byNumber[fixture->getUserNumber()];
        entry.first = element->getFixtureId();
        entry.second.push_back(static_cast<std::uint32_t>(id));
    }
    std::map<std::uint32_t, std::uint32_t> numbers;
    std::uint32_t next = 0;
    for (const auto& [userNumber, entry] : byNumber) {
        if (entry.second.size() == 1) {
            numbers[entry.second.front()] = next++;
            continue;
        }
        const auto fixture = Archive::findObject<Fixture>(entry.first);
        // Walks the fixture's own list, as the collected ids are in ascending order and not in
        // fixture order. If fixture 1 lists elements 12 and 10 and fixture 2 lists 11, the numbers
        // are 0 for 12, 1 for 10 and 2 for 11.
        for (std::uint32_t id : fixture->getElementIds()) {
            if (std::find(entry.second.begin(), entry.second.end(), id) != entry.second.end())
                numbers[id] = next++;
        }
    }
    return numbers;
}

void renderScene(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const auto scene = sceneOf(element);
    std::uint32_t target = 0;
    FixOrGroupKey row;
    if (!scene || !sceneTarget(element, target, row))
        return;
    const Look& look = scene->getLook();
    // The mask limits the references to elements that the scene's look uses and the row reaches.
    const Pellin::Bitvector mask = sceneTargetMask(look, row);
    const std::map<std::uint32_t, std::uint32_t> numbers = sceneOrder(mask);
    // The skew is spread over the number of masked elements, the same set that sceneOrder numbers,
    // so the indexes given to splitForIndex stay below this count.
    const SkewGeometry skew =
        SkewGeometry::fromEffect(element, fragment.getValue(), static_cast<std::uint32_t>(mask.count()), -1);
    // The record can be read without a test because sceneOf found a scene through it.
    const std::uint16_t sceneId = static_cast<std::uint16_t>(element.parametersAs<SceneParameters>()->sceneId);
    for (std::size_t id = mask.find_first(); id != Pellin::Bitvector::npos; id = mask.find_next(id)) {
        Lkel reference;
        reference.setElementId(static_cast<std::uint16_t>(id));
        reference.setLayer(static_cast<std::uint16_t>(target));
        reference.setParameterId(SceneReferenceLayer);
        reference.setType(LKEL_REFERENCE);
        reference.setValue(sceneId);
        // Both variables start afresh for each element, because splitForIndex works on them in
        // place. What it leaves in release becomes the delay of the reference.
        std::int32_t fade = hundredths(fragment.getFade());
        std::int32_t release = 0;
        const auto number = numbers.find(static_cast<std::uint32_t>(id));
        skew.splitForIndex(number == numbers.end() ? 0 : number->second, fade, release);
        reference.setFadeTime(fade);
        reference.setDelayTime(release);
        builder.addLkel(reference, fragment.getDuration());
    }
    // One extra reference recalls the DALI part for the whole scene. It does not depend on the
    // mask, so it is added even when the row reaches no fixture element, and it carries no target
    // or fade.
    if (!look.daliElements.empty()) {
        Lkel whole;
        whole.setElementId(WholeSceneElement);
        whole.setParameterId(0xFF);
        whole.setType(LKEL_REFERENCE);
        whole.setValue(sceneId);
        builder.addLkel(whole, fragment.getDuration());
    }
}

void releaseScene(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const auto scene = sceneOf(element);
    std::uint32_t target = 0;
    FixOrGroupKey row;
    if (!scene || !sceneTarget(element, target, row))
        return;
    const Look& look = scene->getLook();
    const Pellin::Bitvector mask = sceneTargetMask(look, row);
    // One object serves for all releases: target, path, type and time are the same throughout, and
    // the loop changes only the element and parameter ids.
    Lkel release;
    release.setLayer(static_cast<std::uint16_t>(target));
    release.setCrossfadePath(1);
    release.setType(LKEL_RELEASE);
    release.setFadeTime(hundredths(fragment.getRelease()));
    // Walks the look elements and not the mask, since a fixture element can have several
    // parameters and each needs its own release. Repeated pairs are left to addLkelIfAbsent.
    for (const Lkel& lkel : look.elements) {
        // The size test comes first, because test needs an index inside the mask and an id such as
        // WholeSceneElement can lie beyond it.
        if (lkel.getElementId() >= mask.size() || !mask.test(lkel.getElementId()))
            continue;
        release.setElementId(lkel.getElementId());
        release.setParameterId(lkel.getParameterId());
        builder.addLkelIfAbsent(release);
    }
}

// The period of a frame-array element in hundredths of a second.
template <class R>
std::int32_t timedPeriod(const TimelineFragment& fragment)
{
    const R* parameters = fragment.getTimelineEl().parametersAs<R>();
    // Without a record the period is one tick, the same as for a type that frameArrayPeriod does
    // not know.
    if (!parameters)
        return 1;
    return PresetUtils::periodTicks(parameters->timingFlag ? 1 : 0, parameters->timing, fragment.getDuration());
}

std::int32_t frameArrayPeriod(const TimelineFragment& fragment)
{
    switch (fragment.getTimelineEl().getType()) {
    case TimelineElMedia:
        return timedPeriod<MediaParameters>(fragment);
    case TimelineElPerlinNoise:
        return timedPeriod<PerlinNoiseParameters>(fragment);
    case TimelineElFireflies:
        return timedPeriod<FirefliesParameters>(fragment);
    case TimelineElRipple:
        return timedPeriod<RippleParameters>(fragment);
    case TimelineElGradientMesh:
        return timedPeriod<GradientMeshParameters>(fragment);
    case TimelineElStarfield: {
        // This record is read for its speed alone, so the flag argument is fixed at 1 and a
        // missing record counts as speed 0.
        const auto* parameters = fragment.getTimelineEl().parametersAs<StarfieldParameters>();
        return PresetUtils::periodTicks(1, parameters ? parameters->speed : 0, fragment.getDuration());
    }
    default:
        return 1;
    }
}

bool isFrameArrayType(std::int32_t type)
{
    // These are the types that frameArrayPeriod has a case for. A type added only here would still
    // compile, but with a period of 1.
    switch (type) {
    case TimelineElMedia:
    case TimelineElStarfield:
    case TimelineElPerlinNoise:
    case TimelineElFireflies:
    case TimelineElRipple:
    case TimelineElGradientMesh:
        return true;
    default:
        return false;
    }
}

// A Set Level element gives each fixture element it reaches its level with
// its own DALI fade code: the engine sends both in one command and the
// ballast fades itself. Fixture elements the engine does not play through
// DALI take nothing from the value.
void renderDaliLevel(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const auto* level = element.parametersAs<DaliLevelParameters>();
    if (!level)
        return;
    // Resolved only after the record is known to exist, since without a level there is nothing to
    // give.
    const ElementTargets targets(element);
    // Builds a fresh value on each call because it is moved into the builder.
    const auto give = [&](std::uint32_t elementId) {
        DaliEl value;
        value.setChannel(DaliEl::Level, level->level);
        value.setFadeTime(level->fadeCode);
        builder.addValue(elementId, targets.targetId(), std::move(value));
    };
    for (const std::uint32_t elementId : targets.elements)
        give(elementId);
    // The targets keep fixture elements in a plain list and in a map by position, so both are
    // walked. The position is ignored, as every element gets the same level and fade code.
    for (const auto& [position, elements] : targets.orderedElements)
        for (const std::uint32_t elementId : elements)
            give(elementId);
}

} // namespace

Pellin::Bitvector sceneTargetMask(const Look& look, const FixOrGroupKey& row)
{
    // Starting from the look's own mask means the rows below can only remove elements. A row that
    // is neither a space nor a group keeps the whole mask.
    Pellin::Bitvector mask = look.elementMask();
    if (row.getKind() == RowKind::SpaceRow) {
        // Made as long as the mask, because the two must match in size for the intersection. Ids
        // beyond that length are skipped, as they could not be in the mask anyway.
        Pellin::Bitvector inSpace(mask.size());
        const Pellin::Bitvector fixtures =
            UsageTracker::getFixturesInSpace(row.getObjectId(), UsageTracker::SubSpaceMode::Descendants);
        for (std::size_t f = fixtures.find_first(); f != Pellin::Bitvector::npos; f = fixtures.find_next(f)) {
            if (const auto fixture = Archive::findObject<Fixture>(static_cast<std::uint32_t>(f))) {
                for (std::uint32_t id : fixture->getElementIds())
                    if (id < inSpace.size())
                        inSpace.set(id);
            }
        }
        mask &= inSpace;
    } else if (row.getKind() == FixOrGroupKey::Group) {
        // The group may set the bit of any existing fixture element, so the buffer covers the
        // whole element array first and is cut to the mask's length afterwards. With a mask of 100
        // bits and a capacity of 512, it has 512 bits while being filled and 100 for the
        // intersection.
        Pellin::Bitvector inGroup(
            std::max<std::size_t>(mask.size(), Archive::getArrayCapacity(FixtureElement::_getArrayId())));
        // A group that no longer exists leaves the buffer empty, and so the resulting mask too.
        if (const auto group = Archive::findObject<Group>(row.getObjectId()))
            group->getFixtureElementIds(inGroup, DatabaseGroupContext());
        inGroup.resize(mask.size());
        mask &= inGroup;
    }
    return mask;
}

void renderPixelMatrixTargets(const TimelineFragment& fragment, LookBuilder& builder,
                              const PixelMatrixOperation& operation)
{
    const TimelineEl& element = fragment.getTimelineEl();
    // Unlike sceneTarget, this takes every linked row, and one element can compile for several
    // matrices, each under its own target id.
    for (const FixOrGroupKey& row : element.linkedRows) {
        switch (row.getKind()) {
        case FixOrGroupKey::Group: {
            const auto group = Archive::findObject<Group>(row.getObjectId());
            // Other groups have no matrix of their own to draw on, and a negative id means that
            // none is assigned.
            if (group && group->isSpaceGroup() && group->getPixelMatrixId() >= 0)
                operation(fragment, builder, static_cast<std::uint32_t>(groupTargetId(row.getObjectId())) & 0xFFF,
                          static_cast<std::uint32_t>(group->getPixelMatrixId()));
            break;
        }
        case FixOrGroupKey::PixelMatrix:
            operation(fragment, builder, static_cast<std::uint32_t>(pixelMatrixTargetId(row.getObjectId())) & 0xFFF,
                      row.getObjectId());
            break;
        case RowKind::SpaceRow: {
            // A space that is gone, or has no pixel matrix, compiles nothing.
            const std::int32_t target = spaceTargetId(row.getObjectId());
            const std::int32_t matrix = spacePixelMatrix(row.getObjectId());
            if (target >= 0 && matrix >= 0)
                operation(fragment, builder, static_cast<std::uint32_t>(target), static_cast<std::uint32_t>(matrix));
            break;
        }
        case RowKind::OutputRow:
        case RowKind::OutputElementRow:
        case RowKind::EngineRow:
            // Output and engine rows have no matrix to compile for, so they are handed on as
            // references with the same times as in handOnReferences.
            builder.addReference(referenceKey(row), element, fragment.getDuration() / 10,
                                 hundredths(fragment.getFade()));
            break;
        default:
            break;
        }
    }
}

void addFrameArrayLook(const TimelineFragment& fragment, LookBuilder& builder, std::uint32_t target,
                       std::uint32_t pixelMatrixId)
{
    const TimelineEl& element = fragment.getTimelineEl();
    // A frame array takes a single look element for the whole matrix, so several fields hold
    // something other than their names suggest. The signature matches the matrix presets, which
    // lets renderPixelMatrixTargets call it the same way.
    Lkel lkel;
    lkel.setLayer(static_cast<std::uint16_t>(target));
    lkel.setType(LKEL_PIXEL_MEDIA);
    lkel.setFadeTime(hundredths(fragment.getFade()));
    lkel.setCrossfadePath(ElementFields::crossfadePath(element));
    lkel.setFxTiming(frameArrayPeriod(fragment), 0, 0);
    // Holds the frame value and not a fixture element, which is why filterLookForElements keeps
    // this type without looking at the id.
    lkel.setElementId(ElementFields::frameValue(element));
    // The matrix id travels in 8 bits, so only ids up to 255 arrive whole.
    lkel.setParameterId(static_cast<std::uint8_t>(pixelMatrixId));
    // Stays for elements without a media record. A media value1 of 128 comes to the same number:
    // 128 * 65536 / 255 = 32896.
    lkel.setValue(0x8080);
    lkel.setFxTable(ElementFields::effectTable(element));
    if (const MediaParameters* media = element.parametersAs<MediaParameters>()) {
        // value1 is the colour temperature the clip plays with, a fraction of
        // 255; from 255 up it would not fit the 16-bit field (255 would wrap
        // to 0), so it stays at the field's top.
        lkel.setValue(static_cast<std::uint16_t>(std::min<std::uint32_t>(std::uint32_t(media->value1) * 65536 / 255, 0xFFFF)));
        // Direction 1 sets reverse and 2 sets bounce; with any other value both flags are off.
        lkel.setFlag(Lkel::FxReverse, media->direction == 1);
        lkel.setFlag(Lkel::FxBounce, media->direction == 2);
    }
    // The delay code carries the id of the frame array, cut to 16 bits, and not a time.
    lkel.setDelayCode(static_cast<std::uint16_t>(fragment.getFrameArrayId()));
    builder.addLkel(lkel, fragment.getDuration());
}

void renderTimelineElement(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const std::int32_t type = element.getType();
    // The branches are tried in order. renderOrderedPreset does its work inside the condition, so
    // its branch has an empty body, and a type that no branch knows adds nothing.
    if (type == TimelineElWhite || type == TimelineElColour) {
        const ElementTargets targets(element);
        if (!targets.isEmpty()) {
            const auto [groupSize, repeat] = colourGrouping(element);
            compileColourElement(fragment, targets, groupSize, repeat, builder);
        }
        // Outside the test for empty targets, so an element linked only to reference rows still
        // reaches the builder.
        handOnReferences(fragment, targets, builder);
    } else if (type == TimelineElCrossfade) {
        const ElementTargets targets(element);
        if (!targets.isEmpty())
            compileCrossfadeElement(fragment, targets, builder);
        handOnReferences(fragment, targets, builder);
    } else if (renderOrderedPreset(fragment, builder)) {
    } else if (const auto matrixPreset = matrixPresetOf(type)) {
        renderPixelMatrixTargets(fragment, builder, matrixPreset);
    } else if (type == TimelineElScene) {
        renderScene(fragment, builder);
    } else if (isFrameArrayType(type)) {
        renderPixelMatrixTargets(fragment, builder, addFrameArrayLook);
    } else if (type == TimelineElDaliSetLevel) {
        renderDaliLevel(fragment, builder);
    }
}

void releaseTimelineElement(const TimelineFragment& fragment, LookBuilder& builder)
{
    const TimelineEl& element = fragment.getTimelineEl();
    const std::int32_t type = element.getType();
    // Relies on the numeric order of the type values. A new type is released only if its value
    // falls within one of these ranges or it gets a branch of its own.
    if ((type >= 1 && type <= 15) || (type >= TimelineElMedia && type <= TimelineElGradientMesh)) {
        const ElementTargets targets(element);
        // One release covers all fixture elements of the target through the mask, where
        // releaseScene needs one for each parameter.
        if (!targets.isEmpty())
            builder.addRelease(targets.targetId(), hundredths(fragment.getRelease()), targets.elementMask);
        // A default-constructed element with duration 0 replaces the one that handOnReferences
        // sends, and the release time takes the place of the fade.
        for (const FixOrGroupKey& key : targets.references)
            builder.addReference(key, TimelineEl(), 0, hundredths(fragment.getRelease()));
    } else if (type == TimelineElScene) {
        releaseScene(fragment, builder);
    }
}
