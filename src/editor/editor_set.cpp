// Setting values: an edit of one, two or three functions over the selected
// elements goes into the value cache and, as the look elements it changed,
// onto live-edit layer 1. Releases and captures of what the engine plays go
// the same way. An edit that finds the caches inconsistent changes nothing
// and publishes nothing.

#include "editor/editor.h"

#include "editor/editor_helpers.h"
#include "editor/live_look_output.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <memory_resource>
#include <utility>
#include <vector>

using namespace EditorHelpers;

namespace {

// Negative, so that it cannot be confused with 0, which applyEdit returns for an edit that raised
// no flag.
constexpr int EditFailed = -1;

// In a ValueSpec -1 means not given, so an explicit 0 counts as given too. The fraction and the
// level mode are no part of the effect.
bool givesEffect(const ValueSpec& s)
{
    return s.effectKind != -1 || s.effectDepth != -1 || s.effectPeriod != -1 || s.effectSpread != -1
           || s.effectFlag != -1;
}

// Carries over the timing and shape of an effect but not its kind, which comes from the edit
// itself.
void copyEffect(FunctionValue& to, const FunctionValue& from, bool thirdFlag)
{
    to.effectDepth = from.effectDepth;
    to.effectPeriod = from.effectPeriod;
    to.effectOffset = from.effectOffset;
    to.effectSize = from.effectSize;
    to.effectSpread = from.effectSpread;
    to.effectSharedSize = from.effectSharedSize;
    to.effectMirror = from.effectMirror;
    to.effectReverse = from.effectReverse;
    if (thirdFlag)
        to.effectSnapRelease = from.effectSnapRelease;
}

// The size equals the period and the offset is 0, the same state that spread 0 produces in
// editValue.
void defaultEffect(FunctionValue& value, std::uint32_t depth, std::uint32_t period)
{
    value.effectDepth = depth;
    value.effectPeriod = period;
    value.effectOffset = 0;
    value.effectSize = period;
    value.effectSpread = 0;
    value.effectSharedSize = 0;
    value.effectMirror = false;
    value.effectReverse = false;
    value.effectSnapRelease = false;
}

// Returns null both when the function has no entry and when its entry lacks the HasEffect flag.
// The effect's kind is not looked at.
const FunctionValue* withEffect(const ElementValues& values, std::uint32_t functionId)
{
    const auto it = values.values.find(functionId);
    return it != values.values.end() && (it->second.flags & FunctionValue::HasEffect) ? &it->second : nullptr;
}

// Gives -1 for an empty mask. Since only the lowest bit counts, a function with mask 0x84 belongs
// to category 2 and not to 7.
std::int32_t lowestBitOf(std::int32_t mask)
{
    if (mask == 0)
        return -1;
    std::int32_t bit = 0;
    while (!(mask & (1 << bit)))
        ++bit;
    return bit;
}

} // namespace

// The look element holds 16 bits of element id and 8 bits of function id, so larger ids would be
// cut off here.
Lkel Editor::lkelFromValue(const FunctionValue& value, std::uint32_t elementId, std::uint32_t functionId)
{
    return value.toLkel(static_cast<std::uint16_t>(elementId), static_cast<std::uint8_t>(functionId));
}

// Carries ids and the release type but no value. It tells layer 1 to let go of the function, which
// is different from leaving the function out of the look.
Lkel Editor::releaseLkel(std::uint32_t elementId, std::uint32_t functionId)
{
    Lkel element;
    element.setElementId(static_cast<std::uint16_t>(elementId));
    element.setParameterId(static_cast<std::uint8_t>(functionId));
    element.setType(LKEL_RELEASE);
    return element;
}

void Editor::valueFromLkel(const Lkel& element, FunctionValue& value)
{
    value.read(element);
}

// Keeps one look element for each pair of element and function, with the last insertion winning.
void Editor::insertLkel(ChangeSet& changes, const Lkel& element) const
{
    const auto [it, inserted] = changes.insert(element);
    // Members of a set are const in place, so the node is taken out, overwritten and put back.
    // Reusing the node also matters for memory, since the monotonic pool behind the set gives
    // nothing back before it is destroyed.
    if (!inserted) {
        // The later element for the pair replaces the earlier one in its node.
        auto node = changes.extract(it);
        node.value() = element;
        changes.insert(std::move(node));
    }
}

// Selecting the same function again leaves the sequence alone, so a run of edits to one function
// bumps it only once.
void Editor::setCurrentFunction(int functionId)
{
    if (functionId == m_currentFunction)
        return;
    m_currentFunction = functionId;
    bumpSequence();
}

// The live look holds just the latest change set, not the sum of all edits; the value cache keeps
// the rest. The DALI elements are moved aside before clear() and put back at the end, so a DMX
// change does not lose them. The skew is applied once all elements are in.
void Editor::rebuildLookFromChanges(const ChangeSet& changes)
{
    auto dali = std::move(m_liveLook.daliElements);
    m_liveLook.clear();
    m_liveLook.setFadeTime(0);
    m_liveLook.elements.reserve(changes.size());
    for (const Lkel& element : changes)
        m_liveLook.addElement(element);
    m_liveLook.applySkew();
    m_liveLook.daliElements = std::move(dali);
}

int Editor::setValue(std::uint32_t f, const ValueSpec& wanted)
{
    return setValues({f}, {wanted});
}

int Editor::setValuePair(std::uint32_t f1, std::uint32_t f2, const ValueSpec& s1, const ValueSpec& s2)
{
    return setValues({f1, f2}, {s1, s2});
}

int Editor::setValueTriple(std::uint32_t f1, std::uint32_t f2, std::uint32_t f3, const ValueSpec& s1,
                           const ValueSpec& s2, const ValueSpec& s3)
{
    return setValues({f1, f2, f3}, {s1, s2, s3});
}

// Common path of the one, two and three function edits. Both lists must be non-empty and of equal
// length, as the first spec is read at once and the others by index. A return of 0 can mean a
// rejected edit or one that raised no flag.
int Editor::setValues(const std::vector<std::uint32_t>& functionIds, const std::vector<ValueSpec>& wantedValues)
{
    std::vector<EditTarget> targets(functionIds.size());
    // The first spec decides for all: with its rangeIndex at -1, the indices of the others are
    // ignored and the edit covers the whole DMX selection.
    const bool withRanges = wantedValues.front().rangeIndex != -1;
    for (std::size_t i = 0; i < functionIds.size(); ++i) {
        targets[i].functionId = functionIds[i];
        targets[i].wanted = &wantedValues[i];
        if (!withRanges)
            continue;
        const EditableFunction* function = findEditableFunction(functionIds[i]);
        if (!function) {
            reportError("editor error - function being edited is not in current function cache", __LINE__, __FILE__);
            return 0;
        }
        const std::int32_t index = wantedValues[i].rangeIndex;
        // The first function must name a range here, because its range decides which elements are
        // edited. A later function may leave its index negative and then has no range of its own.
        if (index < 0 && i == 0)
            return 0;
        if (index >= 0 && static_cast<std::size_t>(index) >= function->ranges.size()) {
            reportError("editor error - range index " + std::to_string(index) + " beyond the ranges of function "
                            + std::to_string(functionIds[i]),
                        __LINE__, __FILE__);
            return 0;
        }
        if (index >= 0)
            targets[i].range = &function->ranges[static_cast<std::size_t>(index)];
    }
    // The pool is declared before the set so that it is destroyed after it, as the set's nodes
    // live in the pool.
    std::pmr::monotonic_buffer_resource pool;
    ChangeSet changes(&pool);
    const int result = applyEdit(changes, targets);
    if (result == EditFailed)
        return 0;
    // Publishing comes last, when the look and the sequence already describe this edit.
    rebuildLookFromChanges(changes);
    setCurrentFunction(static_cast<int>(functionIds.front()));
    publish();
    return result;
}

// Applies the targets to each element of the chosen range, or to the whole DMX selection without
// one, and collects the look elements to send. Returns flags telling the caller what else changed,
// or EditFailed before anything was touched.
int Editor::applyEdit(ChangeSet& changes, const std::vector<EditTarget>& targets)
{
    // Counts the whole DMX selection rather than the edited part, so an effect is spread over all
    // selected elements even if the range covers just some of them.
    const std::uint32_t count = static_cast<std::uint32_t>(m_dmxSelection.count());
    const Pellin::Bitvector& edited = targets.front().range ? targets.front().range->elements : m_dmxSelection;
    // Every element to edit must be in the cache before anything changes:
    // a half-applied edit would reach the lights and the undo stack.
    std::vector<std::pair<std::uint32_t, ElementValues*>> entries;
    entries.reserve(edited.count());
    if (!m_valueCache.findEach(edited, entries)) {
        reportError("editor error - edited fixture is not in dmx cache", __LINE__, __FILE__);
        return EditFailed;
    }
    int result = 0;
    // A level folded into the colour is still a level: it leaves a colour
    // and a temperature the user never set unset (the fixture shows its
    // open white at that level), so nothing of the colour's category is
    // filled in beside it.
    const std::int32_t mask = targets.front().functionId == FunctionIntensity && m_intensityAsColour
                                  ? 0
                                  : categoryMask(targets.front().functionId);
    FixtureElementCache cache;
    // Tells the caller that some selected elements lie outside the chosen range and are left as
    // they were.
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e))
        if (!Pellin::safeBitvectorTest(edited, static_cast<std::uint32_t>(e)))
            result |= EffectInitialisedOrSkipped;
    for (const auto& [elementId, entry] : entries) {
        ElementValues& values = *entry;
        cache.setElement(elementId);
        const FixtureModelElement* modelElement = cache.getModelElement();
        if (!modelElement)
            continue;
        std::vector<const Parameter*> parameters;
        for (const EditTarget& target : targets)
            parameters.push_back(modelElement->findParameter(target.functionId));
        // An element lacking one of the functions is skipped entirely, so a pair or triple is not
        // set in part.
        if (std::find(parameters.begin(), parameters.end(), nullptr) != parameters.end())
            continue;
        std::vector<const ParamRange*> ranges(targets.size(), nullptr);
        // Computed anew for each element, because matchRanges may rewrite it to fit that element's
        // wrap range.
        std::uint32_t firstFraction = targets.front().wanted->fraction < 0
                                          ? 0
                                          : static_cast<std::uint32_t>(targets.front().wanted->fraction);
        if (targets.front().range && !matchRanges(elementId, cache, targets, parameters, ranges, firstFraction))
            continue;
        // The loop visits functions that already have an entry in the cache and adds none. The
        // paired value that moveModeRange may alter is changed in place, so the iteration stays
        // valid.
        for (auto& [g, value] : values.values) {
            // The init-capture copies g because a C++17 lambda cannot capture a structured binding
            // directly.
            const auto target = std::find_if(targets.begin(), targets.end(),
                                             [g = g](const EditTarget& t) { return t.functionId == g; });
            if (target != targets.end()) {
                const auto i = static_cast<std::size_t>(target - targets.begin());
                // Works on a copy, so the fraction adjusted for this element does not reach the
                // next one. Only the first function's fraction is adjusted.
                ValueSpec wanted = *target->wanted;
                if (i == 0 && wanted.fraction >= 0)
                    wanted.fraction = static_cast<std::int32_t>(firstFraction);
                result |= editValue(elementId, cache, values, g, value, wanted, ranges[i], *parameters[i], count,
                                    changes);
                continue;
            }
            // For the categories of bits 0 to 2, editing one function also gives the unset
            // functions of the same category their defaults. An edit with mask 0x04 thus fills in
            // each unset function that carries 0x04, and leaves functions already set as they are.
            if ((mask & 0x07) && !value.isSet() && (categoryMask(g) & mask)) {
                if (const Parameter* parameter = modelElement->findParameter(g)) {
                    value.reset();
                    value.value = parameter->defaultValue;
                    result |= ValueInitialised;
                    insertValue(elementId, g, value, values, changes);
                }
            } else if (values.convertedForDirectColour && value.isSet()) {
                insertValue(elementId, g, value, values, changes);
            }
        }
    }
    return result;
}

// Finds, for one element, the ranges that carry the chosen names, since the same name can sit at a
// different index in each model. Returns false only when the first function has no such range. A
// later function without a match keeps a null range, and its fraction then covers the full scale.
bool Editor::matchRanges(std::uint32_t elementId, const FixtureElementCache& cache,
                         const std::vector<EditTarget>& targets, const std::vector<const Parameter*>& parameters,
                         std::vector<const ParamRange*>& ranges, std::uint32_t& firstFraction) const
{
    // Candidate ranges of each function: those showing the chosen name.
    std::vector<std::vector<std::size_t>> candidates(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) {
        if (!targets[t].range)
            continue;
        const Parameter& parameter = *parameters[t];
        for (std::size_t i = 0; i < parameter.ranges.size(); ++i) {
            // The third function is matched by the element's own or the stored name, the first two
            // by the displayed one.
            const QString name = t == 2 ? customOrStoredName(cache, targets[t].functionId, parameter, i)
                                        : rangeDisplayName(cache, targets[t].functionId, parameter, i);
            if (name == targets[t].range->name)
                candidates[t].push_back(i);
        }
    }
    if (candidates[0].empty())
        return false; // the element lacks the chosen range
    // The first combination in which every function found its name.
    bool complete = true;
    for (std::size_t t = 1; t < targets.size(); ++t)
        if (targets[t].range && candidates[t].empty())
            complete = false;
    // For a value function the mismatch is expected and not reported, as its entry may be named
    // after a spin range of the mode. Matching goes on in both cases.
    if (!complete && !isValueFunction(targets[0].functionId))
        reportError("editor error - inconsistency when matching param ranges", __LINE__, __FILE__);
    // With a full match each function takes its first candidate, otherwise its last.
    for (std::size_t t = 0; t < targets.size(); ++t)
        if (!candidates[t].empty())
            ranges[t] = &parameters[t]->ranges[complete ? candidates[t].front() : candidates[t].back()];

    // A range continuing at the top of the scale: the chosen position may
    // lie in the wrap part.
    const ParamRange* first = ranges[0];
    if (first && first->name.endsWith(QLatin1Char('+')) && targets[0].wanted->fraction >= 0) {
        const std::uint32_t w = targets[0].range->width;
        // Turns the fraction into a step on the joined scale, rounded to nearest. With a first
        // range of 0 to 20 and a wrap part of 240 to 255, w is 36 and d is 20, so the lowest 16
        // steps belong to the wrap part. Fraction 0x4000 gives step 9 there and becomes 9/15, or
        // 0x9999. Fraction 0x8000 gives step 18, which is 18 + 20 - 36 = 2 steps into the first
        // range, so 2/20.
        const std::uint32_t pos = static_cast<std::uint32_t>((std::uint64_t(w) * firstFraction + 0x7FFF) >> 16);
        const std::uint32_t d = first->high > first->low ? first->high - first->low : 0;
        if (w > d && pos < w - d) {
            const ParamRange& last = parameters[0]->ranges.back();
            ranges[0] = &last;
            // A wrap range of a single value would give a span of 0, so 1 stands in to keep the
            // division valid. The cap at 0x10000 matters because w is the widest of all elements
            // and may reach past this one's range.
            const std::uint32_t span = last.high > last.low ? last.high - last.low : 1;
            firstFraction = std::min<std::uint32_t>(0x10000, (pos << 16) / span);
        } else if (d > 0) {
            firstFraction = std::min<std::uint32_t>(0x10000, ((pos + d - w) << 16) / d);
        }
    }
    return true;
}

// Gives a new effect its starting values, taken from a related function that already has one so
// that the two run alike, and from fixed defaults otherwise. The fields given in the edit are
// written over these afterwards.
void Editor::initialiseEffect(const ElementValues& values, std::uint32_t functionId, FunctionValue& value,
                              const ParamRange* range) const
{
    if (functionId == FunctionPan || functionId == FunctionTilt) {
        const auto other = functionId == FunctionPan ? FunctionTilt : FunctionPan;
        if (const FunctionValue* source = withEffect(values, other))
            copyEffect(value, *source, false);
        else
            defaultEffect(value, 0x2000, 800);
        return;
    }
    if (functionId >= FunctionCyan && functionId <= FunctionYellow) {
        // Indexed by function id, so row 0 is only a filler. Each row names the other two colours
        // in the order they are tried: function 3 looks at 1 first and then at 2.
        static const std::uint32_t siblings[4][2] = {{0, 0}, {2, 3}, {3, 1}, {1, 2}};
        for (std::uint32_t sibling : siblings[functionId]) {
            if (const FunctionValue* source = withEffect(values, sibling)) {
                copyEffect(value, *source, false);
                return;
            }
        }
        defaultEffect(value, 0x8000, 200);
        // The mirror follows an inverted range only for a default effect. A copied effect keeps
        // the mirror of its source.
        value.effectMirror = range && range->isInverted();
        return;
    }
    defaultEffect(value, 0x8000, 200);
}

// Writes one spec into one cached value, where fields of -1 leave what is there. The order is
// fixed: defaults first, then the effect's starting values, then the fields of the spec, and last
// the look element, which must show the finished value.
int Editor::editValue(std::uint32_t elementId, const FixtureElementCache& cache, ElementValues& values,
                      std::uint32_t functionId, FunctionValue& value, const ValueSpec& s, const ParamRange* range,
                      const Parameter& parameter, std::uint32_t count, ChangeSet& changes)
{
    int result = 0;
    // An edit of just the effect or the level mode still needs a value to work on, so an unset
    // function starts from the parameter's default.
    if (!value.isSet()) {
        value.reset();
        value.value = parameter.defaultValue;
        result |= ValueInitialised;
    }
    if (value.effectKind == 0 && givesEffect(s)) {
        initialiseEffect(values, functionId, value, range);
        value.flags |= FunctionValue::HasEffect;
        result |= EffectInitialisedOrSkipped;
    }
    if (s.fraction >= 0) {
        const auto fraction = static_cast<std::uint32_t>(s.fraction);
        // The mode's old range has to be read before the new value is written below. If the mode
        // stays in its range, the paired value function is left alone.
        if (isModeFunction(functionId) && range) {
            const int now = parameter.findRange(value.value, false);
            if (now < 0 || &parameter.ranges[static_cast<std::size_t>(now)] != range)
                result |= moveModeRange(elementId, cache, values, functionId, parameter, range, changes);
        }
        // Without a range the fraction spans 0 to 255: 0x8000 gives 127, and 0x10000 or more gives
        // 255.
        value.value = range ? range->toDmx(fraction)
                            : static_cast<std::uint16_t>((std::uint64_t(std::min<std::uint32_t>(fraction, 0x10000)) * 255) >> 16);
    }
    if (s.levelMode != -1)
        value.levelMode = static_cast<std::uint32_t>(s.levelMode);
    // Kind 0 stops the effect, and the other effect fields of the spec are then ignored. They are
    // equally ignored when no effect runs and the spec names no kind.
    if (s.effectKind == 0) {
        value.effectKind = 0;
        value.effectDepth = 0;
    } else if (s.effectKind != -1 || value.effectKind != 0) {
        if (s.effectKind != -1)
            value.effectKind = static_cast<std::uint32_t>(s.effectKind);
        if (s.effectDepth != -1)
            value.effectDepth = static_cast<std::uint32_t>(s.effectDepth);
        if (s.effectPeriod != -1)
            value.effectPeriod = static_cast<std::uint32_t>(s.effectPeriod);
        // Offset and size are derived from the period, so a new period needs them worked out again
        // even if the spread stays the same.
        if (s.effectPeriod != -1 || s.effectSpread != -1) {
            const std::uint32_t spread = s.effectSpread != -1 ? static_cast<std::uint32_t>(s.effectSpread)
                                                              : value.effectSpread;
            // An element without a place in the order is treated as the first.
            const std::uint32_t order = fixtureOrder(elementId) == 0xFFFFFFFFu ? 0 : fixtureOrder(elementId);
            const std::uint64_t period = value.effectPeriod;
            // The divisor is at least 1, so an empty count cannot divide by zero.
            const std::uint64_t n = count ? count : 1;
            // With period 800, four elements and order 1, spread 1 gives offset 200 and size 800,
            // while spread 2 gives offset 200 and size 200. Spreads 3 and 4 use the offset and
            // size of 0 and 2 with the shared size set. Any other spread changes nothing.
            switch (spread) {
            case 0: value.effectOffset = 0; value.effectSize = value.effectPeriod; value.effectSharedSize = 0; break;
            case 1: value.effectOffset = std::uint32_t(order * period / n); value.effectSize = value.effectPeriod; value.effectSharedSize = 0; break;
            case 2: value.effectOffset = std::uint32_t(period * order / n); value.effectSize = std::uint32_t(period / n); value.effectSharedSize = 0; break;
            case 3: value.effectOffset = 0; value.effectSize = value.effectPeriod; value.effectSharedSize = 1; break;
            case 4: value.effectOffset = std::uint32_t(period * order / n); value.effectSize = std::uint32_t(period / n); value.effectSharedSize = 1; break;
            default: break;
            }
            if (spread <= 4)
                value.effectSpread = static_cast<std::uint16_t>(spread);
        }
        if (s.effectFlag != -1)
            value.effectReverse = s.effectFlag == 1;
    }
    insertValue(elementId, functionId, value, values, changes);
    return result;
}

// Counterpart of updatePairedRanges for an edit that moves the mode. It also pulls a stored value
// of the paired function into that function's ranges, which a spin range does not need because it
// covers the full scale.
int Editor::moveModeRange(std::uint32_t elementId, const FixtureElementCache& cache, ElementValues& values,
                          std::uint32_t modeFunction, const Parameter&, const ParamRange* range, ChangeSet& changes)
{
    const auto v = static_cast<std::uint32_t>(pairedFunction(static_cast<int>(modeFunction)));
    if (findEditableFunction(v))
        removeEditableParamRanges(elementId, v);
    const FixtureModelElement* modelElement = cache.getModelElement();
    const Parameter* valueParameter = modelElement ? modelElement->findParameter(v) : nullptr;
    if (!valueParameter)
        return PairedRangesChanged;
    if (isSpinRange(*range)) {
        addSpinRange(elementId, v, range->name);
        return PairedRangesChanged;
    }
    addEditableParamRanges(elementId, cache, v, *valueParameter);
    const auto it = values.values.find(v);
    if (it != values.values.end() && it->second.isSet() && !valueParameter->ranges.empty()) {
        FunctionValue& value = it->second;
        const int k = valueParameter->findRange(value.value, true);
        // The index may be negative, in which case the first range is used. That is valid because
        // the list was found non-empty above.
        const ParamRange& nearest = valueParameter->ranges[static_cast<std::size_t>(std::max(k, 0))];
        // With a single range of 128 to 255, a stored 40 becomes 128. The corrected value joins
        // the change set, so the lights and the cache agree.
        if (value.value < nearest.low || value.value > nearest.high) {
            value.value = nearest.low;
            insertLkel(changes, lkelFromValue(value, elementId, v));
        }
    }
    return PairedRangesChanged;
}

// Marks the value as set and queues it for the look. Other code in this edit relies on it for the
// count of set values and the noValues flag.
void Editor::insertValue(std::uint32_t elementId, std::uint32_t functionId, FunctionValue& value,
                         ElementValues& values, ChangeSet& changes)
{
    // Must be asked before the flags change, or a newly set value would no longer look new and
    // would not be counted.
    if (!value.isSet())
        m_valueCache.countSet();
    // Drops a Released mark and keeps HasEffect. The look element is made after this, from the
    // final flags.
    value.flags = static_cast<std::uint16_t>(FunctionValue::Set | (value.flags & FunctionValue::HasEffect));
    insertLkel(changes, lkelFromValue(value, elementId, functionId));
    values.noValues = false;
}

// Releases the functions on every selected element that has them and collects the release
// elements. A first pass checks the whole DMX selection, so the second can use the cache entries
// without testing them again. Returns 0 on failure.
int Editor::releaseInto(const std::vector<std::uint32_t>& functionIds, ChangeSet& changes)
{
    FixtureElementCache cache;
    // Checked first, so that a failing release changes nothing.
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e)) {
        const ElementValues* values = m_valueCache.find(static_cast<std::uint32_t>(e));
        if (!values) {
            reportError("editor error - selected fixture is not in dmx cache", __LINE__, __FILE__);
            return 0;
        }
        cache.setElement(static_cast<Archive::ObjectId>(e));
        const FixtureModelElement* modelElement = cache.getModelElement();
        for (std::uint32_t h : functionIds)
            if (modelElement && modelElement->findParameter(h) && !values->values.count(h)) {
                // A missing entry is caught here because the second pass uses at(), which would
                // throw halfway through the release.
                reportError("editor error - edited fixture does not have function in cache", __LINE__, __FILE__);
                return 0;
            }
    }
    // Starts non-zero, since callers read 0 as failure. A release that finds nothing set still
    // succeeds.
    int result = ValueInitialised;
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e)) {
        const auto elementId = static_cast<std::uint32_t>(e);
        ElementValues& values = *m_valueCache.find(elementId);
        cache.setElement(elementId);
        const FixtureModelElement* modelElement = cache.getModelElement();
        if (!modelElement)
            continue;
        for (std::uint32_t h : functionIds) {
            if (!modelElement->findParameter(h))
                continue;
            FunctionValue& value = values.values.at(h);
            if (!value.isSet())
                continue;
            // Has to run before the reset, as it needs the old value. The -1 moves the paired
            // ranges to those of the mode's default.
            result |= updatePairedRanges(elementId, cache, h, value.value, -1);
            value.reset();
            value.flags = FunctionValue::Released;
            // Releasing a set function with category bit 0x80 ends the element's converted state.
            if (values.convertedForDirectColour && (categoryMask(h) & 0x80))
                values.convertedForDirectColour = false;
            insertLkel(changes, releaseLkel(elementId, h));
        }
        // Counted afresh, because functions outside the request may still be set.
        values.noValues = std::none_of(values.values.begin(), values.values.end(),
                                       [](const auto& v) { return v.second.isSet(); });
    }
    for (std::size_t e = m_daliSelection.find_first(); e != Pellin::Bitvector::npos; e = m_daliSelection.find_next(e)) {
        const auto it = m_daliCache.find(static_cast<std::uint32_t>(e));
        if (it == m_daliCache.end())
            continue;
        for (std::uint32_t h : functionIds)
            if (h < 256 && it->second.hasChannel(static_cast<std::uint8_t>(h)))
                insertLkel(changes, releaseLkel(static_cast<std::uint32_t>(e), h));
        m_daliCache.erase(it);
    }
    return result;
}

int Editor::releaseFunction(std::uint32_t functionId)
{
    return releaseFunctions({functionId});
}

// A failed release leaves the live look and the sequence as they were. A successful one bumps the
// sequence each time, unlike an edit, which does so only on a change of function.
int Editor::releaseFunctions(const std::vector<std::uint32_t>& functionIds)
{
    std::pmr::monotonic_buffer_resource pool;
    ChangeSet changes(&pool);
    const int result = releaseInto(functionIds, changes);
    if (result == 0)
        return 0;
    rebuildLookFromChanges(changes);
    bumpSequence();
    publish();
    return result;
}

// Category 2 brings in bit 0x80 and searches with 0x84. Category 8 starts from 0x104 and so ends
// up with 0x184. Values outside 0 to 8 release nothing.
int Editor::releaseCategory(int category)
{
    if (category < 0 || category > 8)
        return 0;
    std::int32_t mask = category == 8 ? 0x104 : (1 << category);
    if (mask & 0x04)
        mask |= 0x80;
    std::vector<std::uint32_t> functions;
    for (const auto& [f, functionMask] : m_categoryMasks)
        if (functionMask & mask)
            functions.push_back(f);
    // Intensity's own category mask need not contain the colour bits, so it is added by hand where
    // it acts as colour. The search keeps it from being listed twice.
    if ((category == 8 || (category == 2 && m_intensityAsColour))
        && std::find(functions.begin(), functions.end(), FunctionIntensity) == functions.end())
        functions.insert(functions.begin(), FunctionIntensity);
    return releaseFunctions(functions);
}

// Takes over what the engine plays for functions of one category that the user has not set, so
// that they become edited values. Functions 0 to 3, 5 and 6 are left out whatever their category.
// Nothing is changed if a selected element is missing from the cache.
int Editor::captureLiveValues(int category)
{
    std::vector<std::uint32_t> functions;
    for (const auto& [f, mask] : m_categoryMasks)
        if (lowestBitOf(mask) == category && f != 0 && f != 1 && f != 2 && f != 3 && f != 5 && f != 6)
            functions.push_back(f);
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e))
        if (!m_valueCache.find(static_cast<std::uint32_t>(e))) {
            reportError("editor error - selected fixture is not in dmx cache", __LINE__, __FILE__);
            return 0;
        }
    int result = 0;
    std::pmr::monotonic_buffer_resource pool;
    ChangeSet changes(&pool);
    FixtureElementCache cache;
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e)) {
        const auto elementId = static_cast<std::uint32_t>(e);
        ElementValues& values = *m_valueCache.find(elementId);
        cache.setElement(elementId);
        for (std::uint32_t f : functions) {
            const auto it = values.values.find(f);
            // Values the user has set are kept. Unset and released ones may be overwritten.
            if (it == values.values.end() || (it->second.isSet() && !(it->second.flags & FunctionValue::Released)))
                continue;
            FunctionValue captured;
            m_output->getElementValue(elementId, f, captured);
            // The output left the value unset, so there is nothing to take over for this function.
            if (!captured.isSet())
                continue;
            it->second = captured;
            // The old mode value is given as -1, the default, because the function counted as
            // unset until now.
            result |= updatePairedRanges(elementId, cache, f, -1, captured.value);
            // The value is stored as delivered rather than through insertValue, so the noValues
            // flag and the count of set values are kept up here by hand.
            insertLkel(changes, lkelFromValue(captured, elementId, f));
            values.noValues = false;
            m_valueCache.countSet();
        }
    }
    // With nothing captured, the look on layer 1 stays as it is instead of being replaced by an
    // empty one.
    if (changes.empty())
        return result;
    rebuildLookFromChanges(changes);
    bumpSequence();
    publish();
    return result | ValueInitialised;
}
