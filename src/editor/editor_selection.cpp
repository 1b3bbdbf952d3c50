// The editor's selection state: which functions and named ranges the
// selected fixture elements offer, DMX and DALI apart, and which take part in
// tunable (direct-colour) editing.

#include "editor/editor.h"

#include "archive/typed_access.h"
#include "editor/editor_helpers.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/parameter.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <string>

using namespace EditorHelpers;

namespace {

// The model element folds its intensity into its colour.
bool foldsIntensityIntoColour(const FixtureModelElement& element)
{
    // An intensity that is not the element's first parameter does not count as folded. The test
    // for an empty list has to come first, since begin() of an empty container must not be read.
    if (element.parameters.empty() || element.parameters.begin()->first != FunctionIntensity)
        return false;
    // A virtual intensity folds when either bit of 0x1001 is set, a real one when 0x0004 is. An
    // element with flags 0x0001 therefore folds a virtual intensity but not a real one.
    if (element.parameters.begin()->second.isVirtual)
        return (element.flags & 0x1001) != 0;
    return (element.flags & 0x0004) != 0;
}

// Gives the index of the lowest set bit. For 0x84, with bits 2 and 7 set, that is 2.
std::int32_t lowestBit(std::int32_t mask)
{
    // An empty mask has no bit for the loop below to stop at, so it is answered here with -1.
    if (mask == 0)
        return -1;
    std::int32_t bit = 0;
    while (!(mask & (1 << bit)))
        ++bit;
    return bit;
}

} // namespace

// Binary search by function id, which works because findOrAddEditableFunction inserts each entry
// at its sorted place. Returns null when the selection does not offer the function. The pointer
// leads into m_editableFunctions, so it must not be kept across a rebuild of the selection.
EditableFunction* Editor::findEditableFunction(std::uint32_t functionId)
{
    auto it = std::lower_bound(m_editableFunctions.begin(), m_editableFunctions.end(), functionId,
                               [](const EditableFunction& f, std::uint32_t id) { return f.functionId < id; });
    return it != m_editableFunctions.end() && it->functionId == functionId ? &*it : nullptr;
}

// Casting the const away changes nothing here, as the other overload only searches.
const EditableFunction* Editor::findEditableFunction(std::uint32_t functionId) const
{
    return const_cast<Editor*>(this)->findEditableFunction(functionId);
}

// An element is tunable through flag 0x1000 of its model element or through a fixture of DALI
// colour kind 3. Either is enough, and a missing model element or fixture simply fails its half of
// the test.
bool Editor::isTunable(const FixtureElementCache& cache) const
{
    const FixtureModelElement* element = cache.getModelElement();
    const bool hueTable = element && (element->flags & 0x1000) != 0;
    return hueTable || (cache.getFixture() && cache.getFixture()->getDaliColourKind() == 3);
}

// Builds the offered functions and ranges from nothing. Elements start out in m_dmxSelection and
// the DALI ones move to m_daliSelection as the loop meets them, so no element is in both. The mode
// values set in m_valueCache decide between spin ranges and ordinary ones, so the result depends
// on the cache at the time of the call.
void Editor::rebuildSelection()
{
    m_editableFunctions.clear();
    m_tunableFunctions.clear();
    m_tunableElements.clear();
    m_daliSelection.reset();
    m_intensityAsColour = false;
    // Without a selection source nothing is selected. The vector gets the same fixed size as the
    // element sets of the ranges.
    m_dmxSelection = m_selection ? m_selection() : Pellin::Bitvector();
    m_dmxSelection.resize(ElementCapacity);

    FixtureElementCache cache;
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e)) {
        const auto elementId = static_cast<std::uint32_t>(e);
        cache.setElement(elementId);
        const FixtureModelElement* modelElement = cache.getModelElement();
        if (!cache.getFixture() || !modelElement) {
            // A deleted fixture or element: nothing of it can be edited.
            reportError("selected fixture element " + std::to_string(elementId) + " not in project, skipped",
                        __LINE__, __FILE__);
            // Clearing the current bit does not disturb the walk, because find_next(e) looks only
            // beyond e.
            m_dmxSelection.reset(e);
            continue;
        }
        const bool dali = cache.getFixture()->getDaliColourKind() != Fixture::NotDali;
        if (dali) {
            m_dmxSelection.reset(e);
            m_daliSelection.set(e);
        }
        // One folding element sets the flag for the whole selection, and no later element clears
        // it.
        if (foldsIntensityIntoColour(*modelElement))
            m_intensityAsColour = true;
        const bool tunable = isTunable(cache);
        const std::uint32_t modelId = cache.getFixture()->getModelId();
        if (tunable)
            m_tunableElements[modelId].insert(elementId);

        for (const auto& [f, parameter] : modelElement->parameters) {
            if (f >= FunctionWarmWhite && f <= FunctionBrightness)
                continue;
            // What a DMX value function offers depends on its mode function. If the mode is set
            // and its value lies in a spin range, the value function shows one range named after
            // that mode range. With the mode unset, or in another kind of range, the function
            // falls through to its own ranges.
            if (isValueFunction(f) && !dali) {
                const ElementValues* values = m_valueCache.find(elementId);
                const std::uint32_t mode = static_cast<std::uint32_t>(pairedFunction(static_cast<int>(f)));
                const Parameter* modeParameter = modelElement->findParameter(mode);
                if (values && modeParameter) {
                    const auto it = values->values.find(mode);
                    if (it != values->values.end() && it->second.isSet()) {
                        const ParamRange* range = modeParameter->rangeAt(it->second.value);
                        if (range && isSpinRange(*range)) {
                            addSpinRange(elementId, f, range->name);
                            continue;
                        }
                    }
                }
            }
            // Cyan to yellow are left out when 0x0004 is set and 0x1000 is not. Flags 0x1004 carry
            // both bits, so the comparison fails and the colours stay.
            if (f >= FunctionCyan && f <= FunctionYellow && (modelElement->flags & 0x1004) == 0x0004)
                continue;
            // Virtual parameters are kept out of tunable editing, though they are still offered as
            // editable functions just below. The sets are keyed by model, so elements of the same
            // model share one.
            if (tunable && !parameter.isVirtual
                && (cache.getModel()->hasHueEntry(f) || (f == FunctionIntensity && m_intensityAsColour)
                    || cache.getFixture()->getDaliColourKind() == 3))
                m_tunableFunctions[modelId].insert(f);
            addEditableParamRanges(elementId, cache, f, parameter);
        }
    }
}

// Maps a mode function to its value function and back, so applying it twice gives the first id
// again. An id outside the pairs is reported and gives -1, which callers that cast the result to
// unsigned would see as a huge id. They therefore check the kind of function first or pass one
// already known to be paired.
int Editor::pairedFunction(int functionId)
{
    switch (functionId) {
    case 10: return 11;
    case 11: return 10;
    case 12: return 13;
    case 13: return 12;
    case 14: return 15;
    case 15: return 14;
    case 18: return 19;
    case 19: return 18;
    default:
        reportError("Trying to match non paired function", __LINE__, __FILE__);
        return -1;
    }
}

// Finds or creates the entry of a function and records which kind of element offers it. A DALI
// element is counted in the entry but gets null back, so DALI elements add no ranges. The returned
// pointer leads into the entry and is meant for use before another function is added.
std::vector<EditRange>* Editor::findOrAddEditableFunction(std::uint32_t functionId, bool dali)
{
    auto it = std::lower_bound(m_editableFunctions.begin(), m_editableFunctions.end(), functionId,
                               [](const EditableFunction& f, std::uint32_t id) { return f.functionId < id; });
    if (it == m_editableFunctions.end() || it->functionId != functionId) {
        EditableFunction added;
        added.functionId = functionId;
        added.categoryBit = lowestBit(categoryMask(functionId));
        // Inserting at the lower bound keeps the list sorted for the binary searches.
        it = m_editableFunctions.insert(it, std::move(added));
    }
    if (it->kindState == EditableFunction::NoElement) {
        it->kindState = EditableFunction::OneKind;
        it->isDali = dali;
    } else if (it->kindState == EditableFunction::OneKind && it->isDali != dali) {
        // Once both kinds have been seen the state stays Mixed, whatever comes later.
        it->kindState = EditableFunction::Mixed;
    }
    return dali ? nullptr : &it->ranges;
}

// Merges the parameter's ranges into the function's list by displayed name, so elements of
// different models share one entry when their names agree. Returns true if at least one new name
// was appended. DALI elements and parameters without ranges give false, but the function itself
// has been entered by then.
bool Editor::addEditableParamRanges(std::uint32_t elementId, const FixtureElementCache& cache,
                                    std::uint32_t functionId, const Parameter& parameter)
{
    const bool dali = cache.getFixture() && cache.getFixture()->getDaliColourKind() != Fixture::NotDali;
    std::vector<EditRange>* ranges = findOrAddEditableFunction(functionId, dali);
    if (!ranges || parameter.ranges.empty())
        return false;
    bool appended = false;
    for (std::size_t i = 0; i < parameter.ranges.size(); ++i) {
        const ParamRange& range = parameter.ranges[i];
        const QString name = rangeDisplayName(cache, functionId, parameter, i);
        auto it = std::find_if(ranges->begin(), ranges->end(), [&](const EditRange& r) { return r.name == name; });
        if (it != ranges->end()) {
            // A wrap range joins an entry of the same name and continues it across the end of the
            // DMX scale. With a first range of 0 to 20 and a wrap range from 240, the width is 20
            // - 240 + 256 = 36 steps, running from 240 through 255 and 0 up to 20.
            if (range.flags & ParamRange::Wrap) {
                it->flags |= EditRange::EDIT_CENTRE | EditRange::EDIT_WRAP;
                it->width = static_cast<std::uint32_t>(parameter.ranges.front().high) - range.low + 256;
            }
        } else {
            EditRange added;
            added.name = name;
            added.flags = editFlagsOf(range);
            added.elements.resize(ElementCapacity);
            ranges->push_back(std::move(added));
            it = ranges->end() - 1;
            appended = true;
        }
        // The entry keeps the widest span of its elements, and a range with high below low counts
        // as 0. A joined width of 36 is therefore not cut back by the wrap part's own 15. An entry
        // that has grown no longer stands for a single value, so that flag goes.
        const std::uint32_t width = static_cast<std::uint32_t>(std::max<int>(0, int(range.high) - int(range.low)));
        if (it->width < width) {
            it->width = width;
            it->flags &= ~EditRange::EDIT_SINGLE_VALUE;
        }
        Pellin::safeBitvectorSet(it->elements, elementId, true);
    }
    return appended;
}

// Offers the value function as one range over the full 0 to 255, named after the spin range of the
// mode. Elements in the same spin range share the entry, and a DALI element gets none.
void Editor::addSpinRange(std::uint32_t elementId, std::uint32_t functionId, const QString& name)
{
    const bool dali = Pellin::safeBitvectorTest(m_daliSelection, elementId);
    std::vector<EditRange>* ranges = findOrAddEditableFunction(functionId, dali);
    if (!ranges)
        return;
    auto it = std::find_if(ranges->begin(), ranges->end(), [&](const EditRange& r) { return r.name == name; });
    if (it == ranges->end()) {
        EditRange added;
        added.name = name;
        added.width = 255;
        added.elements.resize(ElementCapacity);
        ranges->push_back(std::move(added));
        it = ranges->end() - 1;
    }
    Pellin::safeBitvectorSet(it->elements, elementId, true);
}

// Takes the element out of the function's ranges and drops those that no element uses any more.
// The function's entry stays, even with an empty list, so its ranges can be filled again. Erasing
// shifts the ranges behind it, which changes their indices.
void Editor::removeEditableParamRanges(std::uint32_t elementId, std::uint32_t functionId)
{
    EditableFunction* function = findEditableFunction(functionId);
    if (!function) {
        reportError("Editor unable to remove editable param ranges", __LINE__, __FILE__);
        return;
    }
    auto& ranges = function->ranges;
    for (EditRange& range : ranges)
        Pellin::safeBitvectorReset(range.elements, elementId);
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [](const EditRange& r) { return r.elements.none(); }),
                 ranges.end());
}

// Swaps the value function's ranges when the mode moves from one of its ranges to another. A
// negative value stands for the mode's default, which is how releases and captures describe an
// unset mode. Returns 0 if nothing had to change, otherwise PairedRangesChanged.
int Editor::updatePairedRanges(std::uint32_t elementId, const FixtureElementCache& cache, std::uint32_t modeFunction,
                               int oldValue, int newValue)
{
    if (!isModeFunction(modeFunction))
        return 0;
    const FixtureModelElement* modelElement = cache.getModelElement();
    const Parameter* mode = modelElement ? modelElement->findParameter(modeFunction) : nullptr;
    if (!mode)
        return 0;
    const auto valueOf = [&](int v) { return static_cast<std::uint32_t>(v < 0 ? mode->defaultValue : v); };
    const int oldRange = mode->findRange(valueOf(oldValue), false);
    const int newRange = mode->findRange(valueOf(newValue), false);
    if (oldRange == newRange)
        return 0;
    const auto valueFunction = static_cast<std::uint32_t>(pairedFunction(static_cast<int>(modeFunction)));
    // The element must leave its old ranges before it joins the new ones, or it would be listed
    // under both modes. The lookup avoids the error that removal reports for an unlisted function.
    if (findEditableFunction(valueFunction))
        removeEditableParamRanges(elementId, valueFunction);
    if (const Parameter* value = modelElement->findParameter(valueFunction)) {
        // A value outside every mode range keeps the value function's own ranges.
        const ParamRange* range = newRange >= 0 ? &mode->ranges[static_cast<std::size_t>(newRange)] : nullptr;
        if (range && isSpinRange(*range))
            addSpinRange(elementId, valueFunction, range->name);
        else
            addEditableParamRanges(elementId, cache, valueFunction, *value);
    }
    return PairedRangesChanged;
}

// Adds the functions that pass the filter to the bits already in out, which is grown to 64 bits if
// needed but not cleared. Bit 0x100 asks for the DALI view and brings the colour bit 0x04 with it.
void Editor::getEditableFunctions(std::uint32_t filter, Pellin::Bitvector& out) const
{
    if (out.size() < 64)
        out.resize(64);
    if (filter & 0x100)
        filter |= 0x04;
    if (!m_lookProvider)
        return;
    const bool daliView = (filter & 0x100) != 0;
    for (const EditableFunction& function : m_editableFunctions) {
        const bool hasCategory = function.categoryBit >= 0 && (filter & (1u << function.categoryBit));
        bool match = hasCategory;
        // Intensity moves to the colour category in the DALI view or when it is folded. Filter
        // 0x04 then shows it, while 0x01 alone does not.
        if (function.functionId == FunctionIntensity && (daliView || m_intensityAsColour))
            match = (filter & 0x04) || (!(filter & 0x01) && hasCategory);
        if (!match)
            continue;
        // A function offered by both kinds of element passes in either view.
        if (daliView ? !function.allDmx() : !function.allDali())
            Pellin::safeBitvectorSet(out, function.functionId, true);
    }
}

// The order matters: a position in out is the rangeIndex that setValues looks up in the same list.
// Callers need a fresh copy after PairedRangesChanged, as the indices may have moved.
void Editor::getEditableParamRanges(std::uint32_t functionId, std::vector<ParamRangeInfo>& out) const
{
    out.clear();
    const EditableFunction* function = findEditableFunction(functionId);
    if (!function)
        return;
    for (const EditRange& range : function->ranges)
        out.emplace_back(range.name, range.width, range.flags);
}

// Prefers the first percent range, then the first that is not a named single value, then index 0.
// For a named single value followed by an ordinary range the answer is 1. An empty list gives -1.
int Editor::getDefaultParamRange(const std::vector<ParamRangeInfo>& ranges)
{
    if (ranges.empty())
        return -1;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (std::get<2>(ranges[i]) & EditRange::EDIT_PERCENT)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const bool namedSingle = (std::get<2>(ranges[i]) & EditRange::EDIT_SINGLE_VALUE) && !std::get<0>(ranges[i]).isEmpty();
        if (!namedSingle)
            return static_cast<int>(i);
    }
    return 0;
}

// Folds over DMX and DALI elements alike. Elements whose fixture is gone have no say.
Editor::Uniformity Editor::tunableState() const
{
    Uniformity result;
    FixtureElementCache cache;
    const Pellin::Bitvector selected = selectedElements();
    for (std::size_t e = selected.find_first(); e != Pellin::Bitvector::npos; e = selected.find_next(e)) {
        cache.setElement(static_cast<Archive::ObjectId>(e));
        if (cache.getFixture())
            result.fold(isTunable(cache));
    }
    return result;
}

// Elements without an entry in their cache are passed over, so they do not make the answer mixed.
Editor::Uniformity Editor::convertedState() const
{
    Uniformity result;
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e))
        if (const ElementValues* values = m_valueCache.find(static_cast<std::uint32_t>(e)))
            result.fold(values->convertedForDirectColour);
    for (std::size_t e = m_daliSelection.find_first(); e != Pellin::Bitvector::npos; e = m_daliSelection.find_next(e)) {
        const auto it = m_daliCache.find(static_cast<std::uint32_t>(e));
        if (it != m_daliCache.end())
            result.fold(it->second.isWhiteAmber());
    }
    return result;
}

// An entry can hold functions that are all unset, so finding the element in the cache is not
// enough.
bool Editor::elementHasValues(std::uint32_t elementId) const
{
    const ElementValues* values = m_valueCache.find(elementId);
    if (!values)
        return false;
    return std::any_of(values->values.begin(), values->values.end(), [](const auto& v) { return v.second.isSet(); });
}

Pellin::Bitvector Editor::selectedElements() const
{
    return m_dmxSelection | m_daliSelection;
}

// Looks at every element of the fixture, selected or not. For DALI the presence of a cache entry
// counts as having values, while a DMX element needs at least one set value.
bool Editor::fixtureHasValues(std::uint32_t fixtureId) const
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    if (!fixture)
        return false;
    const bool dali = fixture->getDaliColourKind() != Fixture::NotDali;
    for (std::uint32_t elementId : fixture->getElementIds())
        if (dali ? m_daliCache.count(elementId) != 0 : elementHasValues(elementId))
            return true;
    return false;
}

// Category 8 stands for the DALI selection, and 0 to 7 are bits of the category mask. Category 2
// also takes in bit 0x80, so its mask is 0x84. Anything else has no values.
bool Editor::categoryHasValues(int category) const
{
    if (category == 8) {
        for (std::size_t e = m_daliSelection.find_first(); e != Pellin::Bitvector::npos; e = m_daliSelection.find_next(e))
            if (m_daliCache.count(static_cast<std::uint32_t>(e)))
                return true;
        return false;
    }
    if (category < 0 || category > 7)
        return false;
    std::int32_t mask = 1 << category;
    if (category == 2)
        mask |= 0x80;
    for (std::size_t e = m_dmxSelection.find_first(); e != Pellin::Bitvector::npos; e = m_dmxSelection.find_next(e)) {
        const ElementValues* values = m_valueCache.find(static_cast<std::uint32_t>(e));
        if (!values)
            continue;
        for (const auto& [f, value] : values->values) {
            if (!value.isSet())
                continue;
            // A folded intensity counts as colour alone, so it answers for category 2 and no
            // longer for category 0.
            const std::int32_t functionMask = (f == FunctionIntensity && m_intensityAsColour) ? 0x04 : categoryMask(f);
            if (functionMask & mask)
                return true;
        }
    }
    return false;
}
