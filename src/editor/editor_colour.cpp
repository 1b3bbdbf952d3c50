// The colour paths that cut across single functions: intensity, cyan,
// magenta, yellow and colour temperature set together on DMX and DALI
// elements, the tunable (direct-colour) functions of one fixture model with
// the conversion an element needs before them, and the bytes of DALI
// elements.

#include "editor/editor.h"

#include "editor/live_look_output.h"
#include "model/core/dali_command.h"
#include "model/core/dali_fade_time.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <memory_resource>
#include <utility>
#include <vector>

namespace {

const ParamRange* rangeOfValue(const Parameter& parameter, std::uint32_t value)
{
    return parameter.rangeAt(value);
}

} // namespace

// Takes the selected elements out of direct-colour mode and puts releases for the direct-colour
// functions into the change set. The return value tells whether any element was converted; if none
// was, nothing is released.
bool Editor::unconvertSelected(ChangeSet& changes)
{
    bool any = false;
    std::vector<std::pair<std::uint32_t, ElementValues*>> entries;
    m_valueCache.findEach(m_dmxSelection, entries);
    // The compound assignment does not short-circuit, so the mark is cleared on each entry even
    // after the first hit.
    for (const auto& [elementId, values] : entries)
        any |= std::exchange(values->convertedForDirectColour, false);
    // DALI elements carry the same state as their white-amber flag, and elements without a cache
    // entry have nothing to undo.
    for (std::size_t e = m_daliSelection.find_first(); e != Pellin::Bitvector::npos; e = m_daliSelection.find_next(e)) {
        const auto it = m_daliCache.find(static_cast<std::uint32_t>(e));
        if (it != m_daliCache.end() && it->second.isWhiteAmber()) {
            it->second.setWhiteAmber(false);
            any = true;
        }
    }
    if (!any)
        return false;
    // Direct-colour functions are those with bit 0x80 in their category mask, whichever other bits
    // it has.
    std::vector<std::uint32_t> directColour;
    for (const auto& [f, mask] : m_categoryMasks)
        if (mask & 0x80)
            directColour.push_back(f);
    releaseInto(directColour, changes);
    return true;
}

// Works in three stages: build the list of DMX edits from the wanted values, apply them to the
// change set, then write the DALI elements. The result combines the flags of both kinds, and the
// live look goes out once at the end.
int Editor::setIcmyValues(const IcmySpec& wanted, bool withColour, bool withColourTemperature)
{
    // The ranges are checked before anything changes.
    auto rangeOf = [this](std::uint32_t f, const ValueSpec& s, const EditRange*& range) {
        const EditableFunction* function = findEditableFunction(f);
        // A function that only DALI elements have gets no DMX edit; its value travels through the
        // DALI request below instead.
        if (!function || function->allDali())
            return false;
        if (s.rangeIndex < 0 || static_cast<std::size_t>(s.rangeIndex) >= function->ranges.size()) {
            reportError("editor error - range index " + std::to_string(s.rangeIndex) + " beyond the ranges of function "
                            + std::to_string(f),
                        __LINE__, __FILE__);
            return false;
        }
        range = &function->ranges[static_cast<std::size_t>(s.rangeIndex)];
        return true;
    };
    std::vector<std::vector<EditTarget>> edits;
    if (!m_editableFunctions.empty()) {
        const EditRange* range = nullptr;
        // A range index of -1 means leave the intensity alone. It is tested before rangeOf, which
        // would report it as an error.
        if (wanted.values[0].rangeIndex != -1 && rangeOf(FunctionIntensity, wanted.values[0], range))
            edits.push_back({{FunctionIntensity, &wanted.values[0], range}});
        if (withColour) {
            std::vector<EditTarget> colour;
            for (std::uint32_t f = FunctionCyan; f <= FunctionYellow; ++f)
                if (rangeOf(f, wanted.values[f], range))
                    colour.push_back({f, &wanted.values[f], range});
            // Cyan, magenta and yellow are edited together or not at all. If one of them has no
            // usable range, the other two are left out as well.
            if (colour.size() == 3)
                edits.push_back(colour);
        }
        if (withColourTemperature && rangeOf(FunctionColourTemperature, wanted.values[4], range))
            edits.push_back({{FunctionColourTemperature, &wanted.values[4], range}});
    }
    std::pmr::monotonic_buffer_resource pool;
    ChangeSet changes(&pool);
    // The direct-colour releases go into the change set before the new edits do.
    const bool unconverted = unconvertSelected(changes);
    int result = 0;
    for (const auto& targets : edits) {
        const int r = applyEdit(changes, targets);
        if (r == -1)
            return 0;
        result |= r;
    }
    const bool dali = m_daliSelection.any();
    if (dali) {
        DaliRequest request;
        // A negative fraction means no value is given, so the byte is left out of the request and
        // the element keeps its own. The byte keys 0 to 4 are the same numbers as the slots of
        // wanted.values.
        if (wanted.values[0].fraction >= 0)
            request.bytes[0] = fractionToByte(static_cast<std::uint32_t>(wanted.values[0].fraction));
        // As with DMX, the three colour bytes are sent only when all three fractions are present.
        if (withColour && wanted.values[1].fraction >= 0 && wanted.values[2].fraction >= 0 && wanted.values[3].fraction >= 0)
            for (std::uint8_t f = 1; f <= 3; ++f)
                request.bytes[f] = fractionToByte(static_cast<std::uint32_t>(wanted.values[f].fraction));
        if (withColourTemperature && wanted.values[4].fraction >= 0)
            request.bytes[4] = fractionToByte(static_cast<std::uint32_t>(wanted.values[4].fraction));
        FixtureElementCache cache;
        for (std::size_t e = m_daliSelection.find_first(); e != Pellin::Bitvector::npos; e = m_daliSelection.find_next(e)) {
            cache.setElement(static_cast<Archive::ObjectId>(e));
            result |= setDaliElementValues(static_cast<std::uint32_t>(e), request, cache, false);
        }
    }
    if (!changes.empty()) {
        rebuildLookFromChanges(changes);
        setCurrentFunction(FunctionIntensity);
    }
    // With neither DMX changes nor DALI elements nothing is sent and no signal is emitted.
    if (changes.empty() && !dali)
        return result;
    // After an unconversion the engine must have dropped the direct-colour
    // values before front-ends read the live output back.
    Look look = std::move(m_liveLook);
    // publish() would emit lookModified right after sending, leaving no place for the wait, so its
    // steps are spelled out here with the wait in between.
    m_liveLook.clear();
    if (!m_liveOutputSuspended)
        m_output->setLiveLook(look, false);
    if (unconverted)
        m_output->waitForCommands();
    emit lookModified(m_sequenceNumber);
    return result;
}

// Fixes the element's present output as plain set values, so that single colour channels can then
// be changed without the rest jumping. Virtual functions other than intensity are released,
// virtual intensity goes to full, and real functions take their live value. Each value changed is
// added to the change set.
void Editor::convertForDirectColour(ChangeSet& changes, std::uint32_t elementId, ElementValues& values,
                                    const FixtureModelElement& modelElement)
{
    std::int64_t factor = -1;
    for (auto& [a, value] : values.values) {
        const Parameter* parameter = modelElement.findParameter(a);
        if (!parameter)
            continue;
        if (parameter->isVirtual) {
            if (a != FunctionIntensity) {
                if (value.isSet()) {
                    // reset() comes first and the Released flag after it, so the cached entry ends
                    // as released and not merely unset.
                    value.reset();
                    value.flags = FunctionValue::Released;
                    insertLkel(changes, releaseLkel(elementId, a));
                }
                continue;
            }
            // The dimming level has to be read before the line below overwrites it with full. An
            // unset intensity, or a value outside the ranges, leaves factor at -1 and nothing is
            // scaled.
            if (value.isSet())
                if (const ParamRange* range = rangeOfValue(*parameter, value.value))
                    factor = range->toFraction(value.value);
            value.value = parameter->isSixteenBit() ? 0xFFFF : 0xFF;
        } else {
            // Remembered before the live read, which may write to the value. The parameter's
            // default is used only when the value was unset before and is still unset afterwards.
            const bool wasSet = value.isSet();
            m_output->getElementValue(elementId, a, value);
            if (!value.isSet() && !wasSet)
                value.value = parameter->defaultValue;
            const EditableFunction* function = findEditableFunction(a);
            // For functions whose lowest category bit is 7, the effect fields are overwritten, so
            // settings from an earlier effect do not carry over into the converted value.
            if (function && function->categoryBit == 7) {
                value.levelMode = 0;
                value.effectKind = 5;
                value.effectDepth = 0x10000;
                value.effectPeriod = 0;
                value.effectSnapRelease = true;
            }
            // Virtual intensity now stands at full, so its former level is multiplied into the
            // channels that follow it. With factor 0x8000 a value of 200 becomes (200 * 32768 +
            // 32768) >> 16 = 100. Only entries visited after the intensity get the factor.
            if (parameter->followsVirtualIntensity && factor >= 0)
                value.value = static_cast<std::uint16_t>((std::uint64_t(value.value) * std::uint64_t(factor) + 0x8000) >> 16);
        }
        // isSet() depends on the flags, so the count has to be updated before Set is written
        // below; otherwise a newly set value would not be counted.
        if (!value.isSet())
            m_valueCache.countSet();
        value.flags = FunctionValue::Set;
        insertLkel(changes, lkelFromValue(value, elementId, a));
        values.noValues = false;
    }
}

// Sets one direct-colour function on the selected elements of one fixture model. DMX elements are
// converted on first use and DALI elements take a byte; a model without selected tunable elements
// gives 0 and changes nothing.
int Editor::setTunableValue(std::uint32_t modelId, std::uint32_t functionId, std::uint32_t fraction)
{
    const auto elements = m_tunableElements.find(modelId);
    if (elements == m_tunableElements.end())
        return 0;
    // Every DMX element must be in the cache before any is converted: a
    // conversion left half done would part the cache, the lights and the
    // stored look.
    for (std::uint32_t e : elements->second)
        if (Pellin::safeBitvectorTest(m_dmxSelection, e) && !m_valueCache.find(e)) {
            reportError("editor error - selected fixture element is not in dmx cache", __LINE__, __FILE__);
            return 0;
        }
    int result = 0;
    bool dali = false;
    std::pmr::monotonic_buffer_resource pool;
    ChangeSet changes(&pool);
    FixtureElementCache cache;
    for (std::uint32_t e : elements->second) {
        cache.setElement(e);
        const FixtureModelElement* modelElement = cache.getModelElement();
        if (!modelElement)
            continue;
        if (Pellin::safeBitvectorTest(m_dmxSelection, e)) {
            ElementValues& values = *m_valueCache.find(e);
            // An element converted earlier keeps its values, but all its set ones are added again,
            // so the change set carries the element's whole state and not only the edited
            // function.
            if (values.convertedForDirectColour) {
                for (const auto& [f, value] : values.values)
                    if (value.isSet())
                        insertLkel(changes, lkelFromValue(value, e, f));
            } else {
                convertForDirectColour(changes, e, values, *modelElement);
                // Marked at once, so the next step of a drag takes the branch above and does not
                // read the live output back or scale by the intensity again.
                values.convertedForDirectColour = true;
                result |= ValueInitialised;
            }
            const Parameter* parameter = modelElement->findParameter(functionId);
            const auto it = values.values.find(functionId);
            // An element without this function is skipped only now, so a conversion made just
            // above stays in effect and in the change set.
            if (!parameter || it == values.values.end())
                continue;
            const ParamRange* range = parameter->getDefaultRange();
            FunctionValue& value = it->second;
            // Without a default range the fraction is mapped onto 0 to 255 and capped at 0x10000:
            // 0x8000 gives 127, and 0x10000 or more gives 255.
            value.value = range ? range->toDmx(fraction)
                                : static_cast<std::uint16_t>((std::uint64_t(std::min<std::uint32_t>(fraction, 0x10000)) * 255) >> 16);
            if (!value.isSet())
                m_valueCache.countSet();
            value.flags = FunctionValue::Set;
            insertLkel(changes, lkelFromValue(value, e, functionId));
            values.noValues = false;
            result |= EffectInitialisedOrSkipped;
        } else if (Pellin::safeBitvectorTest(m_daliSelection, e) && functionId < 256) {
            DaliRequest request;
            request.bytes[static_cast<std::uint8_t>(functionId)] = fractionToByte(fraction);
            result |= setDaliElementValues(e, request, cache, true);
            dali = true;
        }
    }
    // However many elements were touched, the look is published once. With DALI changes alone the
    // current function stays as it was.
    if (!changes.empty()) {
        rebuildLookFromChanges(changes);
        setCurrentFunction(static_cast<int>(functionId));
        publish();
    } else if (dali) {
        publish();
    }
    return result;
}

// Writes a request into the cached DALI element, creating it if needed, and copies the result into
// m_liveLook. The caller has to publish afterwards and must have set the cache to the same
// element. The colour argument chooses between direct-colour mode and ordinary mode.
int Editor::setDaliElementValues(std::uint32_t elementId, const DaliRequest& request,
                                 const FixtureElementCache& cache, bool colour)
{
    int result = 0;
    auto it = m_daliCache.find(elementId);
    if (it == m_daliCache.end()) {
        DaliEl created;
        // A new element inherits the look's fade time as a DALI code, or has no fade if the look
        // has none.
        created.setFadeTime(m_fadeTime == NoFadeTime ? DaliEl::NoFadeTime : Dali::fadeTimeCode(m_fadeTime));
        it = m_daliCache.emplace(elementId, std::move(created)).first;
        result = ValueInitialised;
    }
    DaliEl& dali = it->second;
    if (request.fadeCode != DaliEl::NoFadeTime) {
        // Codes above 15 are reported and ignored, and the element keeps its former fade while the
        // bytes are still applied.
        if (request.fadeCode > 15)
            reportError("DALI fade code " + std::to_string(request.fadeCode) + " outside the table ignored", __LINE__,
                        __FILE__);
        else
            dali.setFadeTime(request.fadeCode);
    }
    // A request with only a fade code ends here, so the channels, the white-amber flag and the
    // live look stay untouched.
    if (request.bytes.empty())
        return result;
    const FixtureModelElement* modelElement = cache.getModelElement();
    if (colour && !dali.isWhiteAmber() && modelElement) {
        const bool hasWhite = modelElement->findParameter(FunctionWhite) != nullptr;
        const bool hasAmber = modelElement->findParameter(FunctionAmber) != nullptr;
        // The colour is split up only on entering direct-colour mode, and only if the model has a
        // white or amber parameter whose channel the element lacks.
        if ((hasWhite && !dali.hasChannel(DaliEl::White)) || (hasAmber && !dali.hasChannel(DaliEl::Amber))) {
            const std::uint8_t intensity = dali.hasChannel(DaliEl::Level) ? dali.channel(DaliEl::Level) : 0;
            const bool requestColour = request.bytes.count(1) || request.bytes.count(2) || request.bytes.count(3)
                                       || request.bytes.count(5) || request.bytes.count(6);
            // Decides whether to start from the element's colour or from full white. An element
            // without channels that is asked only for byte 0 starts from 255, 255, 255; a request
            // with any of the bytes 1, 2, 3, 5 or 6 starts from the element's channels.
            const bool fromElement = (!dali.isLevelOnly() && (!dali.getChannels().empty() || !request.bytes.count(0)))
                                     || requestColour;
            std::uint8_t red = 255, green = 255, blue = 255;
            if (fromElement) {
                // Channels 1 to 3 hold cyan, magenta and yellow, the complements of red, green and
                // blue. A cyan of 40 gives a red of 215, and the table below turns it back the
                // same way.
                red = static_cast<std::uint8_t>(255 - dali.channel(1));
                green = static_cast<std::uint8_t>(255 - dali.channel(2));
                blue = static_cast<std::uint8_t>(255 - dali.channel(3));
            }
            std::uint8_t white = 0, amber = 0;
            Dali::extractWhite(red, green, blue, white, amber, hasWhite);
            // Built after extractWhite(), from the values red, green, blue, white and amber have
            // by then. Functions the model does not have are left out when the channels are
            // written.
            const std::pair<std::uint32_t, std::uint8_t> written[] = {
                {FunctionIntensity, intensity}, {FunctionCyan, std::uint8_t(255 - red)},
                {FunctionMagenta, std::uint8_t(255 - green)}, {FunctionYellow, std::uint8_t(255 - blue)},
                {FunctionWhite, white}, {FunctionAmber, amber}};
            for (const auto& [f, byte] : written)
                if (modelElement->findParameter(f))
                    dali.setChannel(static_cast<std::uint8_t>(f), byte);
        }
    }
    dali.setWhiteAmber(colour);
    // The requested bytes are written last, so they win over the values the split has just put in
    // the same channels.
    for (const auto& [channel, byte] : request.bytes)
        dali.setChannel(channel, byte);
    // The live look gets a copy with fade code 0, while the cached element keeps its own fade code
    // for fillLook().
    DaliEl live = dali;
    live.setFadeTime(0);
    m_liveLook.setDaliElement(elementId, std::move(live));
    return result;
}

// Applies one request to each selected DALI element in ordinary mode, which also clears its
// white-amber flag when the request has bytes. DMX elements are not touched, hence the empty
// change set.
void Editor::setDaliValues(const DaliRequest& request)
{
    FixtureElementCache cache;
    for (std::size_t e = m_daliSelection.find_first(); e != Pellin::Bitvector::npos; e = m_daliSelection.find_next(e)) {
        cache.setElement(static_cast<Archive::ObjectId>(e));
        setDaliElementValues(static_cast<std::uint32_t>(e), request, cache, false);
    }
    rebuildLookFromChanges(ChangeSet());
    publish();
}
