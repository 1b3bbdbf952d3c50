// Reading the values of the selected elements as front-ends show them: the
// editable range each value lies in and where, from the value cache for DMX
// elements and the DALI cache for DALI elements, or read back from the
// engine's output for tunable colour.

#include "editor/editor.h"

#include "editor/editor_helpers.h"
#include "editor/live_look_output.h"
#include "model/core/dali_command.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "model/programming/param_range.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>

using namespace EditorHelpers;

namespace {

// Compares with == by linear search and keeps the order of first appearance, so T needs neither
// ordering nor hashing. Adding 5, 7, 5 leaves 5, 7.
template <class T>
void appendDistinct(std::vector<T>& list, const T& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Walks the set bits in ascending order. The visitor returns true to go on and false to stop the
// whole walk, so skipping a single element has to return true.
template <class Visit>
void forEachBit(const Pellin::Bitvector& set, Visit&& visit)
{
    for (std::size_t e = set.find_first(); e != Pellin::Bitvector::npos; e = set.find_next(e))
        if (!visit(static_cast<std::uint32_t>(e)))
            return;
}

// The distinct value sets the selected DMX elements hold, each read by
// `read` from an element's cached values; an element missing from the cache
// is reported and ends the walk.
template <class T, class Read>
void collectDistinct(const Pellin::Bitvector& selection, const ValueCache& valueCache, const char* missing,
                     std::vector<T>& out, Read&& read)
{
    // Cleared before the walk, so an early end leaves the sets gathered up to that point. With
    // elements 3, 5 and 9 selected and 5 missing from the cache, only what element 3 held is
    // returned.
    out.clear();
    FixtureElementCache cache;
    forEachBit(selection, [&](std::uint32_t e) {
        const ElementValues* values = valueCache.find(e);
        if (!values) {
            reportError(missing, __LINE__, __FILE__);
            return false;
        }
        cache.setElement(e);
        // A fresh object for each element: fields that `read` leaves alone keep their defaults.
        // Reusing one would carry, say, effect settings over from the previous element and make
        // equal values compare as different.
        T wanted;
        if (read(*values, cache, wanted))
            appendDistinct(out, wanted);
        return true;
    });
}

} // namespace

std::uint32_t Editor::byteToFraction(std::uint8_t byte)
{
    return ParamRange::stepFraction(byte, 255);
}

// Reverse direction of byteToFraction, with 0x10000 as full scale; larger input is clamped to it,
// so the result cannot exceed 255.
std::uint8_t Editor::fractionToByte(std::uint32_t fraction)
{
    // Adding 0x8000 before the shift rounds to the nearest byte. Fraction 0x8000 gives (32768 *
    // 255 + 32768) >> 16 = 128, and 0x10000 gives 255.
    const std::uint64_t byte = (std::uint64_t(std::min<std::uint32_t>(fraction, 0x10000)) * 255 + 0x8000) >> 16;
    return static_cast<std::uint8_t>(byte);
}

// Translates one cached value into the index of an editable range and a 16.16 fraction within it.
// The range is matched by display name first; a value function that finds no match there takes its
// range from its paired mode function. `out` can be partly filled when this returns false, so
// callers have to go by the result. `cache` must already be set to the element that `values`
// belongs to.
bool Editor::getValue(const ElementValues& values, const FixtureElementCache& cache, std::uint32_t functionId,
                      ValueSpec& out) const
{
    const auto it = values.values.find(functionId);
    // A function with no entry, an unset one and a released one all count as holding no value, and
    // none of them is reported as an error.
    if (it == values.values.end() || !it->second.isSet() || (it->second.flags & FunctionValue::Released))
        return false;
    const FunctionValue& value = it->second;
    out.levelMode = static_cast<std::int32_t>(value.levelMode);
    out.effectKind = static_cast<std::int32_t>(value.effectKind);
    // Without an effect, the period, depth, spread and flag stay as the caller passed them. Stale
    // settings in the cached value therefore cannot make two otherwise equal specs differ.
    if (value.effectKind != 0) {
        out.effectPeriod = static_cast<std::int32_t>(value.effectPeriod);
        out.effectDepth = static_cast<std::int32_t>(value.effectDepth);
        out.effectSpread = value.effectSpread;
        out.effectFlag = value.effectReverse ? 1 : 0;
    }
    const EditableFunction* function = findEditableFunction(functionId);
    if (!function) {
        reportError("editor error - function being edited is not in current function cache", __LINE__, __FILE__);
        return false;
    }
    const FixtureModelElement* modelElement = cache.getModelElement();
    const Parameter* parameter = modelElement ? modelElement->findParameter(functionId) : nullptr;
    if (parameter) {
        const int r = parameter->findRange(value.value, false);
        if (r >= 0) {
            const ParamRange& range = parameter->ranges[static_cast<std::size_t>(r)];
            // The parameter's ranges and the editable function's ranges are separate lists, so the
            // index `r` means nothing in the second one. The display name is what links them.
            const QString name = rangeDisplayName(cache, functionId, *parameter, static_cast<std::size_t>(r));
            for (std::size_t i = 0; i < function->ranges.size(); ++i) {
                const EditRange& edit = function->ranges[i];
                if (edit.name != name)
                    continue;
                out.rangeIndex = static_cast<std::int32_t>(i);
                // A wrapping edit range joins the parameter's last range to its first across the
                // step from 255 to 0, and the fraction runs over both as one span.
                if (edit.flags & EditRange::EDIT_WRAP) {
                    const ParamRange& first = parameter->ranges.front();
                    const ParamRange& last = parameter->ranges.back();
                    if (r == 0) {
                        // The value lies past the wrap, so 256 is added to place it after the last
                        // range. With last 200..255 and first 0..20 the span is 20 - 200 + 256 =
                        // 76, and value 10 sits at 66 of 76, fraction 56912.
                        const std::int64_t span = std::int64_t(first.high) - last.low + 256;
                        out.fraction = static_cast<std::int32_t>(((std::int64_t(value.value) - last.low + 256) << 16) / span);
                    } else {
                        // The value lies before the wrap, so only the span needs the 256. In the
                        // same layout value 228 sits at 28 of 76, fraction 24144; 255 and 0 fall
                        // on neighbouring steps, 55 and 56.
                        const std::int64_t span = std::int64_t(first.high) - range.low + 256;
                        out.fraction = static_cast<std::int32_t>(((std::int64_t(value.value) - range.low) << 16) / span);
                    }
                } else {
                    out.fraction = static_cast<std::int32_t>(range.toFraction(value.value));
                }
                return true;
            }
        }
    }
    // Here the value has no range of its own that matches. The paired function's current value
    // selects a mode range, and the editable range carrying that range's name is the one in use.
    if (isValueFunction(functionId) && modelElement) {
        const auto mode = static_cast<std::uint32_t>(pairedFunction(static_cast<int>(functionId)));
        const auto modeValue = values.values.find(mode);
        const Parameter* modeParameter = modelElement->findParameter(mode);
        if (modeValue != values.values.end() && modeValue->second.isSet() && modeParameter) {
            if (const ParamRange* modeRange = modeParameter->rangeAt(modeValue->second.value)) {
                for (std::size_t i = 0; i < function->ranges.size(); ++i) {
                    if (function->ranges[i].name != modeRange->name)
                        continue;
                    out.rangeIndex = static_cast<std::int32_t>(i);
                    // The whole byte scale 0..255 belongs to the selected mode, so the fraction is
                    // taken over 255 steps and not over the limits of a parameter range.
                    out.fraction = static_cast<std::int32_t>(ParamRange::stepFraction(value.value, 255));
                    return true;
                }
            }
        }
    }
    reportError("editor error - unable to match param range with editable functions", __LINE__, __FILE__);
    return false;
}

void Editor::getValues(std::uint32_t functionId, std::vector<ValueSpec>& out) const
{
    collectDistinct(m_dmxSelection, m_valueCache, "editor error - selected fixture is not in dmx cache", out,
                    [&](const ElementValues& values, FixtureElementCache& cache, ValueSpec& wanted) {
                        return getValue(values, cache, functionId, wanted);
                    });
}

// An element counts only if it holds both functions, and pairs are compared as a whole: (10, 20)
// and (10, 30) give two entries although the first halves agree.
void Editor::getValuePairs(std::uint32_t f1, std::uint32_t f2, std::vector<std::pair<ValueSpec, ValueSpec>>& out) const
{
    collectDistinct(m_dmxSelection, m_valueCache, "editor error - selected fixture is not in dmx cache", out,
                    [&](const ElementValues& values, FixtureElementCache& cache, std::pair<ValueSpec, ValueSpec>& pair) {
                        return getValue(values, cache, f1, pair.first) && getValue(values, cache, f2, pair.second);
                    });
}

// As with pairs, an element lacking one of the three functions adds nothing. Reading stops at the
// first that fails, and the half-filled triple is dropped.
void Editor::getValueTriples(std::uint32_t f1, std::uint32_t f2, std::uint32_t f3,
                             std::vector<std::tuple<ValueSpec, ValueSpec, ValueSpec>>& out) const
{
    collectDistinct(m_dmxSelection, m_valueCache, "editor error - selected fixture element is not in dmx cache", out,
                    [&](const ElementValues& values, FixtureElementCache& cache,
                        std::tuple<ValueSpec, ValueSpec, ValueSpec>& triple) {
                        return getValue(values, cache, f1, std::get<0>(triple))
                            && getValue(values, cache, f2, std::get<1>(triple))
                            && getValue(values, cache, f3, std::get<2>(triple));
                    });
}

// Unlike the pair and triple readers, one readable component is enough for an element to be
// listed; the others keep what their specs hold. DMX elements are read first and DALI elements are
// appended to the same distinct list.
void Editor::getIcmyValues(std::vector<IcmySpec>& out, bool withIntensity) const
{
    out.clear();
    FixtureElementCache cache;
    // Returning false from the visitor only stops the DMX walk. This flag carries the stop outside
    // the lambda so that the DALI walk is skipped too; entries already collected stay in `out`.
    bool ended = false;
    forEachBit(m_dmxSelection, [&](std::uint32_t e) {
        const ElementValues* values = m_valueCache.find(e);
        if (!values) {
            reportError("editor error - selected fixture element is not in dmx cache", __LINE__, __FILE__);
            ended = true;
            return false;
        }
        if (values->convertedForDirectColour) {
            ended = true;
            return false;
        }
        cache.setElement(e);
        const FixtureModelElement* modelElement = cache.getModelElement();
        if (!modelElement)
            return true;
        IcmySpec wanted;
        bool any = false;
        // The `|=` calls getValue every time. A short-circuiting `||` would leave later components
        // unread as soon as one had succeeded.
        if (withIntensity)
            any |= getValue(*values, cache, FunctionIntensity, wanted.values[IcmySpec::Intensity]);
        // Either of the two flag bits is enough. The loop uses each colour constant both as
        // function id and as index into `values`, so the constants from Cyan to Yellow have to
        // stay consecutive and equal to the function ids.
        if (modelElement->flags & 0x1001)
            for (int c = IcmySpec::Cyan; c <= IcmySpec::Yellow; ++c)
                any |= getValue(*values, cache, static_cast<std::uint32_t>(c), wanted.values[static_cast<std::size_t>(c)]);
        if (modelElement->findParameter(FunctionColourTemperature))
            any |= getValue(*values, cache, FunctionColourTemperature, wanted.values[IcmySpec::ColourTemperature]);
        if (any)
            appendDistinct(out, wanted);
        return true;
    });
    if (ended)
        return;
    forEachBit(m_daliSelection, [&](std::uint32_t e) {
        const auto it = m_daliCache.find(e);
        // A white-amber element or one absent from the cache ends the DALI walk without a report,
        // keeping the entries found before it.
        if (it == m_daliCache.end() || it->second.isWhiteAmber())
            return false;
        const DaliEl& dali = it->second;
        cache.setElement(e);
        const FixtureModelElement* modelElement = cache.getModelElement();
        IcmySpec wanted;
        bool any = false;
        if (withIntensity)
            any |= getDaliValue(dali, FunctionIntensity, wanted.values[IcmySpec::Intensity]);
        // A missing model does not skip the element here, as it does for DMX: intensity is read
        // from the DALI channels without it, while colour and colour temperature need the model to
        // say they exist.
        if (modelElement && (modelElement->flags & 0x1001))
            for (int c = IcmySpec::Cyan; c <= IcmySpec::Yellow; ++c)
                any |= getDaliValue(dali, static_cast<std::uint32_t>(c), wanted.values[static_cast<std::size_t>(c)]);
        if (modelElement && modelElement->findParameter(FunctionColourTemperature)
            && getDaliValue(dali, FunctionColourTemperature, wanted.values[IcmySpec::ColourTemperature]))
            any = true;
        if (any)
            appendDistinct(out, wanted);
        return true;
    });
}

// Fills only the range index and the fraction; level mode and effect fields stay as they were in
// `out`.
bool Editor::getDaliValue(const DaliEl& dali, std::uint32_t functionId, ValueSpec& out)
{
    std::uint32_t fraction = 0;
    if (!getDaliFraction(dali, functionId, fraction))
        return false;
    // A DALI channel is treated as one single range, so the index is constantly 0 and the fraction
    // covers the full byte.
    out.rangeIndex = 0;
    out.fraction = static_cast<std::int32_t>(fraction);
    return true;
}

// The function id serves directly as the channel number. `out` is untouched when the element has
// no such channel.
bool Editor::getDaliFraction(const DaliEl& dali, std::uint32_t functionId, std::uint32_t& out)
{
    // The limit is tested before the narrowing cast; without it, id 256 would turn into 0 and read
    // channel 0.
    if (functionId > 255 || !dali.hasChannel(static_cast<std::uint8_t>(functionId)))
        return false;
    out = byteToFraction(dali.channel(static_cast<std::uint8_t>(functionId)));
    return true;
}

// Gathers per model and function the fractions held by the selected tunable elements. Entries are
// created on a successful read, so a function nobody holds has no key. An element missing from its
// cache ends the whole read and leaves what was gathered before.
void Editor::getTunableValues(TunableValues& out) const
{
    out.clear();
    FixtureElementCache cache;
    for (const auto& [modelId, functions] : m_tunableFunctions) {
        const auto elements = m_tunableElements.find(modelId);
        if (elements == m_tunableElements.end())
            continue;
        for (std::uint32_t e : elements->second) {
            // m_tunableElements is not limited to the selection, so each element is tested here;
            // one in neither selection is passed over.
            if (Pellin::safeBitvectorTest(m_dmxSelection, e)) {
                const ElementValues* values = m_valueCache.find(e);
                if (!values) {
                    reportError("editor error - selected fixture element is not in dmx cache", __LINE__, __FILE__);
                    return;
                }
                cache.setElement(e);
                for (std::uint32_t f : functions) {
                    ValueSpec wanted;
                    // Just the fraction is kept. Values in different ranges of a function become
                    // indistinguishable if their fractions agree.
                    if (getValue(*values, cache, f, wanted))
                        out[modelId][f].insert(static_cast<std::uint32_t>(wanted.fraction));
                }
            } else if (Pellin::safeBitvectorTest(m_daliSelection, e)) {
                const auto it = m_daliCache.find(e);
                if (it == m_daliCache.end()) {
                    reportError("editor error - selected dali fixture is not in dali cache", __LINE__, __FILE__);
                    return;
                }
                for (std::uint32_t f : functions) {
                    std::uint32_t fraction = 0;
                    if (getDaliFraction(it->second, f, fraction))
                        out[modelId][f].insert(fraction);
                }
            }
        }
    }
}

// Counterpart of getTunableValues that takes DMX values from the engine's output and not from the
// value cache, and that covers the tunable elements without testing the selection. DALI elements
// are still read from the DALI cache, with white and amber computed where they have no channel of
// their own.
void Editor::getLiveTunableValues(TunableValues& out)
{
    out.clear();
    // Has to precede the getOutputValue calls below, so that the outputs are read after the wait.
    m_output->waitForCommands();
    FixtureElementCache cache;
    for (const auto& [modelId, functions] : m_tunableFunctions) {
        const auto elements = m_tunableElements.find(modelId);
        if (elements == m_tunableElements.end())
            continue;
        for (std::uint32_t e : elements->second) {
            cache.setElement(e);
            const FixtureModelElement* modelElement = cache.getModelElement();
            if (!modelElement || !cache.getFixture())
                continue;
            if (cache.getFixture()->getDaliColourKind() == Fixture::NotDali) {
                // Stays -1 unless the element has a virtual intensity with an output value, and
                // then no scaling takes place. Zero cannot serve as the marker because it is a
                // valid factor: intensity at the bottom of its range.
                std::int64_t factor = -1;
                const auto first = modelElement->parameters.begin();
                if (first != modelElement->parameters.end() && first->first == FunctionIntensity
                    && first->second.isVirtual) {
                    const std::uint64_t output = m_output->getOutputValue(e, FunctionIntensity);
                    // The upper 32 bits tell whether there is an output at all and the low 16 bits
                    // hold the value, so an output of 0 is distinct from none.
                    if (output >> 32)
                        if (const ParamRange* range = first->second.rangeAt(output & 0xFFFF))
                            factor = range->toFraction(output & 0xFFFF);
                }
                for (std::uint32_t f : functions) {
                    const Parameter* parameter = modelElement->findParameter(f);
                    if (!parameter)
                        continue;
                    const std::uint64_t output = m_output->getOutputValue(e, f);
                    if (!(output >> 32))
                        continue;
                    const ParamRange* range = parameter->rangeAt(output & 0xFFFF);
                    if (!range)
                        continue;
                    std::uint64_t fraction = range->toFraction(output & 0xFFFF);
                    // Multiplies two 16.16 fractions with rounding: 0x8000 scaled by 0x8000 gives
                    // 0x4000, and a factor of 0x10000 changes nothing. The 64-bit type is needed,
                    // as 0x10000 * 0x10000 would overflow 32 bits.
                    if (factor >= 0)
                        fraction = (fraction * static_cast<std::uint64_t>(factor) + 0x8000) >> 16;
                    out[modelId][f].insert(static_cast<std::uint32_t>(fraction));
                }
                continue;
            }
            const auto it = m_daliCache.find(e);
            if (it == m_daliCache.end()) {
                reportError("editor error - selected dali fixture element is not in dali cache", __LINE__, __FILE__);
                return;
            }
            const DaliEl& dali = it->second;
            // True when the front-end function is wanted but the element has no such channel, in
            // which case the value must be computed from the colour channels.
            const bool wantWhite = functions.count(FunctionWhite) && !dali.hasChannel(DaliEl::White);
            const bool wantAmber = functions.count(FunctionAmber) && !dali.hasChannel(DaliEl::Amber);
            if (wantWhite || wantAmber) {
                // Full red, green and blue correspond to cyan, magenta and yellow at 0, which
                // stands in for an element that has a level and no colour.
                std::uint8_t red = 255, green = 255, blue = 255;
                if (!dali.isLevelOnly()) {
                    // Channels 1 to 3 hold cyan, magenta and yellow, while extractWhite works on
                    // red, green and blue. A cyan of 55 becomes a red of 200.
                    red = static_cast<std::uint8_t>(255 - dali.channel(1));
                    green = static_cast<std::uint8_t>(255 - dali.channel(2));
                    blue = static_cast<std::uint8_t>(255 - dali.channel(3));
                }
                std::uint8_t white = 0, amber = 0;
                const bool hasWhite = cache.getModel()->findElementWithFunction(FunctionWhite) != nullptr;
                Dali::extractWhite(red, green, blue, white, amber, hasWhite);
                // Built after extractWhite from the variables passed to it, with the colours
                // turned back to cyan, magenta and yellow. Intensity comes straight from channel
                // 0.
                const std::pair<std::uint32_t, std::uint8_t> derived[] = {
                    {FunctionIntensity, dali.channel(0)}, {FunctionCyan, std::uint8_t(255 - red)},
                    {FunctionMagenta, std::uint8_t(255 - green)}, {FunctionYellow, std::uint8_t(255 - blue)},
                    {FunctionWhite, white}, {FunctionAmber, amber}};
                for (const auto& [f, byte] : derived)
                    if (cache.getModel()->findElementWithFunction(f))
                        out[modelId][f].insert(byteToFraction(byte));
            } else {
                // Nothing has to be computed, so the channel bytes are used as they are; functions
                // without a channel are left out.
                for (std::uint32_t f : functions) {
                    std::uint32_t fraction = 0;
                    if (getDaliFraction(dali, f, fraction))
                        out[modelId][f].insert(fraction);
                }
            }
        }
    }
}

// Lists raw channel bytes per element, without merging equal ones as the other readers do.
void Editor::getDaliElements(std::vector<DaliElementValues>& out) const
{
    out.clear();
    forEachBit(m_daliSelection, [&](std::uint32_t e) {
        const auto it = m_daliCache.find(e);
        // An uncached element is skipped and the walk goes on, so `out` can be shorter than the
        // selection and a position in it does not identify an element.
        if (it != m_daliCache.end()) {
            DaliElementValues values;
            values.bytes = it->second.getChannels();
            // Bit 8 marks a white-amber element above the fade time: fade 7 gives 0x107 for such
            // an element and 0x007 otherwise.
            values.fadeAndFlags =
                static_cast<std::uint16_t>(it->second.getFadeTime() | (it->second.isWhiteAmber() ? 0x100 : 0));
            out.push_back(std::move(values));
        }
        return true;
    });
}
