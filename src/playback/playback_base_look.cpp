// Applying a look: every look element becomes the play elements of its kind
// on the parameters of its fixture element, after the look's releases; then
// its DALI items, and, for a masked playback, the defaults of the colour and
// other functions no element of this playback drives.

#include "playback/playback_base.h"

#include "archive/committed_objects.h"
#include "model/core/dali_fade_time.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/look.h"
#include "model/programming/parameter.h"
#include "model/programming/static_scene.h"
#include "pellin_core/diagnostics.h"
#include "playback/dmx_record_play_el.h"
#include "playback/engine_limits.h"
#include "playback/flicker_ltp_play_el.h"
#include "playback/frame_array_registry.h"
#include "playback/hue_table_play_param.h"
#include "playback/ltp_play_el.h"
#include "playback/play_context.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/sequence_play_el.h"
#include "playback/skew_geometry.h"
#include "playback/text_ltp_play_el.h"
#include "playback/text_transparency_ltp_play_el.h"
#include "playback/transparency_ltp_play_el.h"
#include "playback/video_play_el.h"

#include <algorithm>
#include <vector>

namespace {

// Function ids as this code uses them: 0 is the intensity, 1 to 3 are the colour functions read
// from a frame array, and 4 is the colour temperature.
constexpr std::uint32_t FuncIntensity = 0;

// The first set bit at or after the id; npos when none.
std::size_t firstAtOrAfter(const Pellin::Bitvector& set, std::size_t id)
{
    // An id past the end of the set counts as not set, so ids larger than the mask are simply not
    // found.
    if (id >= set.size())
        return Pellin::Bitvector::npos;
    if (set.test(id))
        return id;
    // find_next starts after the id it is given, which is why the id itself is tested first.
    return set.find_next(id);
}

// The caller picks the element class by look element type; the parameter picks the value width.
// The new element runs on the playback's effect timer and is initialised before it is handed on.
template <template <class> class El>
std::unique_ptr<PlayEl> makeLevelEl(PlaybackBase& playback, std::uint32_t key, const Lkel& lkel, PlayParam& param,
                                    const AddLookData& data)
{
    if (param.isSixteenBit()) {
        auto el = std::make_unique<El<unsigned short>>(playback, key, &playback.getFxTimer());
        el->initialise(lkel, param, data);
        return el;
    }
    auto el = std::make_unique<El<unsigned char>>(playback, key, &playback.getFxTimer());
    el->initialise(lkel, param, data);
    return el;
}

// Taking the pointer by value turns a pointer to any derived element into the named
// std::unique_ptr<PlayEl> that addPlayEl is given. Whatever addPlayEl leaves in it is destroyed on
// return.
void handOver(PlayParam& param, std::unique_ptr<PlayEl> el, bool replaceOwn)
{
    param.addPlayEl(el, replaceOwn);
}

// Colour and intensity functions that a masked playback returns to their
// defaults through an override.
bool isOverrideFunction(std::uint32_t funcId)
{
    return funcId <= 6 || (funcId >= 23 && funcId <= 27);
}

} // namespace

// One AddLookData is threaded through the whole call and carries the current fixture element, its
// fade, the parameter cursor and the shared timer from one look element to the next. This works
// because the elements come grouped by fixture element and, within one, in rising function order.
void PlaybackBase::addLook(const Look& look, std::int32_t time, std::int32_t key, std::int32_t fadeOverride,
                           bool replaceOwn, bool reuseTimers)
{
    AddLookData data;
    data.look = &look;
    data.key = key;
    data.fadeOverride = fadeOverride;
    data.samePlaybackMode = replaceOwn;
    // With source bus 1 the new elements start at the playback's own position; the effect origin
    // below is still worked out from the time passed in.
    data.time = m_settings.sourceBus == 1 ? m_position : time;
    const std::int64_t effectNow = (m_settings.optionFlags & MeasureRawTime) ? m_context.getRawTime() : time;
    // Effects count from the start of the effect timer: with the timer started at 1000 and a time
    // of 5000 the origin is 4000. The difference is taken in 64 bits and then narrowed.
    data.effectOrigin = static_cast<std::int32_t>(effectNow - m_fxTimer.start);

    // Restarts the first timer with this key and presets data.timer, so lookTimer returns it
    // instead of making another. Without a match data.timer stays unset and a timer is made on
    // first use.
    if (reuseTimers) {
        for (auto& timer : m_videoTimers)
            if (timer->key == key) {
                timer->start = time;
                data.timer = timer.get();
                break;
            }
    }

    const Pellin::Bitvector* mask = m_elementMask.get();

    // The releases: the intensity and colour parameters let this
    // playback's elements of the group go.
    for (const auto& [group, entry] : look.releases) {
        for (const auto& [releaseTime, runs] : entry.runsByFade) {
            for (const Look::MaskRun& run : runs) {
                for (auto b = run.bits.find_first(); b != Pellin::Bitvector::npos; b = run.bits.find_next(b)) {
                    // A run stores its bits relative to its first id: first 512 with bit 3 set is
                    // fixture element 515. The sum is signed 64 bit so that a result outside the
                    // 32-bit id range is seen and dropped rather than wrapped.
                    const std::int64_t id = std::int64_t(run.first) + std::int64_t(b);
                    if (id < 0 || id > 0xFFFFFFFFll)
                        continue;
                    const auto fixelId = static_cast<std::uint32_t>(id);
                    if (mask && !Pellin::safeBitvectorTest(*mask, fixelId)) {
                        _gDebugPrint("Skipping release lkel for fixelId %d\n", static_cast<int>(fixelId));
                        continue;
                    }
                    PlayFixElement* fixel = m_context.getPlayFixElement(fixelId);
                    if (!fixel)
                        continue;
                    // Functions 0 to 4 are the intensity, the three colours and the colour
                    // temperature. The group goes where the LKEL_RELEASE case of addElement passes
                    // the layer, the low 16 bits of an element key.
                    for (std::uint32_t func = 0; func <= 4; ++func)
                        if (PlayParam* param = fixel->getParam(func))
                            param->releasePlaybackKey(this, time, group, releaseTime);
                }
            }
        }
    }

    // Bit 0x100 marks that a fade is given, so a fade code of 0 (passed as 0x100) stays distinct
    // from no override (passed as 0).
    const std::uint32_t daliFade =
        fadeOverride != DefaultTime ? (Dali::fadeTimeCode(fadeOverride) | 0x100u) : 0u;
    std::size_t maskCursor = Pellin::Bitvector::npos;
    bool maskCursorStarted = false;
    for (const Lkel& lkel : look.elements) {
        const unsigned type = lkel.getType();
        if (type == LKEL_DMX_RECORDING) {
            addDmxRecording(lkel, data);
            continue;
        }
        // Handled before the mask test below because the element id field of this type holds an
        // angle, not a fixture element. addPixelMatrixElement tests the mask for each pixel
        // itself.
        if (type == LKEL_PIXEL_MEDIA) {
            addPixelMatrixElement(lkel, data);
            finishFixel(data);
            // Forces the next element to select its fixture element afresh, even if it is the last
            // pixel's; otherwise it would inherit that pixel's cursor, fade and pixel index.
            data.currentFixel = -1;
            continue;
        }
        if (type == LKEL_REFERENCE && lkel.getElementId() == 0xFFFF) {
            // A whole-scene reference brings only the scene's DALI items.
            const auto scene = findCommittedObject<StaticScene>(lkel.getRawValue());
            if (scene)
                for (const auto& [fixelId, items] : scene->getLook().daliElements)
                    addDaliItems(fixelId, items, daliFade);
            continue;
        }
        // Elements of the fixture element already selected skip the test. A skipped element does
        // not become the current one, so the next element with the same id is tested again and
        // finds the cursor where it was.
        if (mask && static_cast<std::int32_t>(lkel.getElementId()) != data.currentFixel) {
            // The cursor only moves forward: the elements come in fixture element order.
            if (!maskCursorStarted || (maskCursor != Pellin::Bitvector::npos && maskCursor < lkel.getElementId())) {
                // Example with mask bits 3, 7 and 9: element 5 moves the cursor to 7 and is
                // skipped, element 6 is skipped without a search, and element 7 matches. Once the
                // cursor is npos the remaining masked elements are skipped.
                maskCursor = firstAtOrAfter(*mask, lkel.getElementId());
                maskCursorStarted = true;
            }
            if (maskCursor != lkel.getElementId()) {
                _gDebugPrint("Skipping lkel for fixelId %d\n", static_cast<int>(lkel.getElementId()));
                continue;
            }
        }
        addLkel(lkel, data);
    }
    // finishFixel otherwise runs when the next fixture element is selected; the last one has no
    // successor.
    finishFixel(data);

    for (const auto& [fixelId, items] : look.daliElements)
        addDaliItems(fixelId, items, daliFade);

    // Must follow the elements: fillMask asks each parameter whether this playback is on it, and
    // would otherwise put defaults where the look has its own values.
    if (mask)
        fillMask(look, fadeOverride);

    // The counter forms the upper 16 bits of the element keys and the layer the lower: counter 2
    // and layer 5 give 0x00020005. It moves on after the last element so that everything added by
    // one look shares the same upper half.
    ++m_addCounter;
    data.frameArray = Archive::ConstObjectPtr<FrameArray>();
}

void PlaybackBase::fillMask(const Look& look, std::int32_t fadeOverride)
{
    // An override replaces the look's own fade time for the defaults too.
    const std::int32_t fade = fadeOverride != DefaultTime ? fadeOverride : look.getFadeTime();
    OverrideParams restore;
    restore.intensity = restore.red = restore.green = restore.blue = restore.colourTemperature =
        OverrideParams::Restore;
    const Pellin::Bitvector& mask = *m_elementMask;
    for (auto id = mask.find_first(); id != Pellin::Bitvector::npos; id = mask.find_next(id)) {
        PlayFixElement* fixel = m_context.getPlayFixElement(id);
        if (!fixel)
            continue;
        // The first override function met in a fixture element stands for all of them:
        // applyOverride is called at most once per fixture element, with every value set to
        // Restore, and not at all if this playback is already on that first parameter.
        bool colourSeen = false;
        for (const auto& param : fixel->getParams()) {
            const std::uint32_t func = param->getKind();
            if (isOverrideFunction(func)) {
                if (colourSeen)
                    continue;
                colourSeen = true;
                if (!param->hasPlayback(this))
                    applyOverride(static_cast<std::uint32_t>(id), fade, 0, restore, nullptr);
                continue;
            }
            if (dynamic_cast<HueTablePlayParam*>(param.get()))
                continue;
            // A parameter with no play elements has nothing to be covered, so it gets no default
            // element; one this playback already drives keeps its value.
            if (param->getStack().empty() || param->hasPlayback(this))
                continue;
            const Parameter* definition = param->getDefinition();
            addLevelEl(definition ? definition->defaultValue : 0, fade, 0, IntensityChange::None, *fixel, *param);
        }
    }
}

// Makes a fixture element current and resets what belongs to the previous one. Returns false when
// the engine has no such element; the id is remembered even then, so further elements for it fail
// without a new lookup.
bool PlaybackBase::selectFixel(std::uint32_t fixelId, AddLookData& data)
{
    if (static_cast<std::int32_t>(fixelId) != data.currentFixel) {
        // Must come before the reset, as finishFixel still needs the old fixture element, its fade
        // and its hue table flag.
        finishFixel(data);
        // With an override this is the fade for all elements of the fixture element, with a delay
        // of 0. With DefaultTime it is a placeholder until addLkel reads the times of each
        // element.
        data.fadeTime = data.fadeOverride;
        data.delay = 0;
        data.intensityChange = IntensityChange::None;
        data.currentFixel = static_cast<std::int32_t>(fixelId);
        data.firstOnFixel = true;
        data.pixelIndex = -1;
        data.frameArray = Archive::ConstObjectPtr<FrameArray>();
        data.elementId = 0;
        data.flickerHolder = nullptr;
        data.hueTableFunctionSet = false;
        data.paramCursor = 0;
        data.fixElement = m_context.getPlayFixElement(fixelId);
        if (!data.fixElement && fixelId >= Tarnel::MAX_PLAY_FIX_ELEMENTS)
            _gDebugPrint("AddLkel skipped fixture element %u beyond the engine's table\n", fixelId);
    }
    return data.fixElement != nullptr;
}

void PlaybackBase::finishFixel(AddLookData& data)
{
    if (data.currentFixel < 0 || !data.fixElement)
        return;
    PlayFixElement& fixel = *data.fixElement;
    if (!(fixel.getFlags() & PlayFixElement::HueTableColour) || data.hueTableFunctionSet)
        return;
    // Emitters that follow the hue tables and that no element set go dark,
    // with the fixture element's fade.
    data.hueTableFunctionSet = true;
    const std::int32_t savedOverride = data.fadeOverride;
    // Any value other than DefaultTime stops addLkel from taking fade and delay from the blank
    // elements built below.
    data.fadeOverride = 0; // keeps the current fade and delay
    std::vector<std::uint32_t> functions;
    for (const auto& param : fixel.getParams())
        if (fixel.hasHueEntry(param->getKind()))
            functions.push_back(param->getKind());
    for (std::uint32_t func : functions) {
        Lkel level;
        level.setElementId(static_cast<std::uint16_t>(data.currentFixel));
        level.setParameterId(static_cast<std::uint8_t>(func));
        level.setType(LKEL_VALUE);
        level.setValue(0);
        // The look's elements have already moved the cursor forward; from there a lower function
        // would not be found. addLkel does not reselect, since the fixture element is still the
        // current one.
        data.paramCursor = 0;
        addLkel(level, data);
    }
    data.fadeOverride = savedOverride;
}

// Tells how an intensity element changes the light. Example: with output 0 and a front element
// heading for 0, a value of 200 is Rising; with output 120 it is None; a value of 0 without an
// effect is Falling, even when the output is already 0. Text gives None.
IntensityChange PlaybackBase::intensityChangeOf(const Lkel& lkel, PlayParam& param) const
{
    const unsigned type = lkel.getType();
    std::uint32_t target;
    if (type == LKEL_RELEASE)
        target = 0;
    else if (type == LKEL_FRAME_REF || type == LKEL_SEQUENCE_REF || type == LKEL_FLICKER || type == LKEL_PIXEL_MEDIA)
        target = 1;
    else
        target = lkel.getRawValue();
    // An effect needs both a size and a table. With one running, a base value of 0 does not count
    // as falling.
    const bool effect = lkel.getFxSize() != 0 && lkel.getFxTable() != 0;
    std::uint16_t top = 0;
    // The front element's target matters while a fade has just begun: the output may still be 0
    // though the light is already on its way up, and that is not a new rise. A front element
    // without a level target counts as 0.
    if (!param.getStack().empty() && !param.getStack().front()->getLevelTarget(top))
        top = 0;
    const bool text = type == LKEL_TEXT;
    if (!text && target == 0 && !effect)
        return IntensityChange::Falling;
    if (!text && param.getOutput() == 0 && top == 0)
        return IntensityChange::Rising;
    return IntensityChange::None;
}

// Creates the look's timer on first need, so a look without timed elements adds none, and all its
// timed elements share one start. m_videoTimers owns it; the raw pointer stays good when the
// vector grows, as only the unique_ptrs move.
VideoTimer* PlaybackBase::lookTimer(AddLookData& data)
{
    if (!data.timer) {
        auto timer = std::make_unique<VideoTimer>();
        timer->start = data.time;
        timer->key = data.key;
        data.timer = timer.get();
        m_videoTimers.push_back(std::move(timer));
    }
    return data.timer;
}

void PlaybackBase::addLkel(const Lkel& lkel, AddLookData& data)
{
    if (!selectFixel(lkel.getElementId(), data))
        return;
    const unsigned type = lkel.getType();
    // A reference stands for many functions, so it branches off before the function lookup.
    // addSceneReference calls back into addLkel for each element it finds.
    if (type == LKEL_REFERENCE) {
        addSceneReference(lkel, data);
        return;
    }
    PlayFixElement& fixel = *data.fixElement;
    const std::uint32_t func = lkel.getParameterId();
    if (fixel.hasHueEntry(func))
        data.hueTableFunctionSet = true;
    // One cursor walks the parameters (function order) with the elements.
    const auto& params = fixel.getParams();
    // The cursor does not step back here: after function 3 an element for function 1 would be
    // dropped. Code that starts over on the same fixture element sets paramCursor to 0 first. It
    // stays on a match, so several elements for one function all find it.
    while (data.paramCursor < params.size() && params[data.paramCursor]->getKind() < func)
        ++data.paramCursor;
    if (data.paramCursor == params.size() || params[data.paramCursor]->getKind() != func)
        return; // the fixture element has no such function
    PlayParam& param = *params[data.paramCursor];

    if (func == FuncIntensity) {
        // A release decides the change only when it is the first intensity element; after a value,
        // the value's result stands. The result stays in data for the colour elements, which
        // follow because function 0 comes first.
        if (type != LKEL_RELEASE || data.firstOnFixel)
            data.intensityChange = intensityChangeOf(lkel, param);
        data.firstOnFixel = false;
    }
    // Runs for each element, so elements of one fixture element may have different times. Under an
    // override, or inside a scene reference or finishFixel, the times already in data stay.
    if (data.fadeOverride == DefaultTime) {
        data.fadeTime = lkel.getFadeTime();
        data.delay = lkel.getDelayTime();
    }
    addElement(lkel, param, data);
}

void PlaybackBase::addElement(const Lkel& lkel, PlayParam& param, AddLookData& data)
{
    // Elements brought in by a scene reference share the key of that reference; others get the add
    // counter and their own layer.
    const std::uint32_t key =
        data.elementId != 0 ? data.elementId : (std::uint32_t(m_addCounter) << 16) | lkel.getLayer();
    const std::uint32_t func = lkel.getParameterId();
    const Look& look = *data.look;
    switch (lkel.getType()) {
    case LKEL_VALUE:
        handOver(param, makeLevelEl<LtpPlayEl>(*this, key, lkel, param, data), data.samePlaybackMode);
        break;
    case LKEL_TRANSPARENCY:
        handOver(param, makeLevelEl<TransparencyLtpPlayEl>(*this, key, lkel, param, data), data.samePlaybackMode);
        break;
    case LKEL_TEXT_TRANSPARENCY:
        handOver(param, makeLevelEl<TextTransparencyLtpPlayEl>(*this, key, lkel, param, data),
                 data.samePlaybackMode);
        break;
    case LKEL_TEXT:
        handOver(param, makeLevelEl<TextLtpPlayEl>(*this, key, lkel, param, data), data.samePlaybackMode);
        break;
    case LKEL_RELEASE:
        // Only the layer half of the key is passed: 0x00020005 gives 5. The element's fade time
        // serves as the release time.
        param.releasePlaybackKey(this, data.time, key & 0xFFFF, data.fadeTime);
        break;
    case LKEL_FRAME_REF:
        addFrameReference(lkel, param, data);
        break;
    case LKEL_LIVE_VIDEO:
        _gDebugPrint("AddLkel failed for LiveVideoEl\n");
        break;
    case LKEL_SEQUENCE_REF: {
        const std::uint32_t index = lkel.getRawValue();
        if (index >= look.sequences.size()) {
            _gDebugPrint("AddLkel skipped sequence %u of a look with %u sequences\n", index,
                         static_cast<unsigned>(look.sequences.size()));
            break;
        }
        // The sequence must hold values for this function, or there would be nothing for the
        // element to play.
        if (!look.sequences[index].find(func)) {
            _gDebugPrint("AddLkel skipped sequence %u without values for function %u\n", index, func);
            break;
        }
        auto el = std::make_unique<SequencePlayEl<VideoTimer>>(*this, key, lookTimer(data), &look.sequences[index]);
        el->initialise(lkel, param, data);
        handOver(param, std::move(el), data.samePlaybackMode);
        break;
    }
    case LKEL_FLICKER: {
        if (func != FuncIntensity) {
            // Looks are built with flicker on the intensity only.
            _gDebugPrint("AddLkel skipped a flicker element on function %u of fixelId %d\n", func, data.currentFixel);
            break;
        }
        std::unique_ptr<PlayEl> el;
        if (param.isSixteenBit()) {
            auto flicker = std::make_unique<FlickerLtpPlayEl<unsigned short>>(*this, key, &m_fxTimer);
            flicker->initialise(lkel, param, data);
            // The colour elements that follow on this fixture element read the flicker's result
            // through this holder. Moving the unique_ptr leaves the element where it is, so the
            // pointer holds as long as the element lives.
            data.flickerHolder = &flicker->getHolder();
            el = std::move(flicker);
        } else {
            auto flicker = std::make_unique<FlickerLtpPlayEl<unsigned char>>(*this, key, &m_fxTimer);
            flicker->initialise(lkel, param, data);
            data.flickerHolder = &flicker->getHolder();
            el = std::move(flicker);
        }
        handOver(param, std::move(el), data.samePlaybackMode);
        break;
    }
    case LKEL_FLICKER_COLOUR: {
        // Needs a flicker element earlier on the same fixture element, since selectFixel clears
        // the holder; without one the colour is dropped.
        if (!data.flickerHolder)
            break;
        const std::uint32_t index = lkel.getRawValue();
        if (index >= look.sequences.size()) {
            _gDebugPrint("AddLkel skipped sequence %u of a look with %u sequences\n", index,
                         static_cast<unsigned>(look.sequences.size()));
            break;
        }
        if (!look.sequences[index].find(func)) {
            _gDebugPrint("AddLkel skipped sequence %u without values for function %u\n", index, func);
            break;
        }
        // Same element class as for LKEL_SEQUENCE_REF, but driven by the flicker's result instead
        // of a timer.
        auto el = std::make_unique<SequencePlayEl<FlickerResultHolder>>(*this, key, data.flickerHolder,
                                                                        &look.sequences[index]);
        el->initialise(lkel, param, data);
        handOver(param, std::move(el), data.samePlaybackMode);
        break;
    }
    default:
        break; // types 11 and 12 come through addLook; 13 to 15 carry nothing
    }
}

// Adds the scene's elements for this one fixture element as if they stood in the look, but with
// the reference's key and, without an override, its fade and delay. The changed fields of data are
// put back afterwards.
void PlaybackBase::addSceneReference(const Lkel& lkel, AddLookData& data)
{
    const std::uint16_t sceneId = lkel.getRawValue();
    const auto scene = findCommittedObject<StaticScene>(sceneId);
    if (!scene)
        return;
    // Each scene once per chain of references: a scene that refers back to
    // itself through others adds nothing more.
    for (std::uint16_t open : data.openScenes)
        if (open == sceneId)
            return;
    const auto& elements = scene->getLook().elements;
    const std::uint16_t fixelId = lkel.getElementId();
    auto first = elements.begin();
    while (first != elements.end() && first->getElementId() != fixelId)
        ++first;
    if (first == elements.end())
        return;
    const std::int32_t savedOverride = data.fadeOverride;
    const std::uint32_t savedElementId = data.elementId;
    // Outside an override the reference's times rule: 0 keeps addLkel from reading those of the
    // scene's elements. In a nested reference the override is already 0, so the outermost
    // reference's times hold all the way down.
    if (savedOverride == DefaultTime) {
        data.fadeOverride = 0;
        data.fadeTime = lkel.getFadeTime();
        data.delay = lkel.getDelayTime();
    }
    data.elementId = (std::uint32_t(m_addCounter) << 16) | lkel.getLayer();
    // With scene 4 referring to 7 and 7 back to 4, the second 4 is found here and refused. The
    // entry is popped at the end, so a later reference beside this one may use the scene again.
    data.openScenes.push_back(sceneId);
    // The scene's functions start from the lowest again, and so may the elements after the
    // reference; hence a reset before and after.
    data.paramCursor = 0;
    for (auto it = first; it != elements.end(); ++it)
        if (it->getElementId() == fixelId)
            addLkel(*it, data);
    data.openScenes.pop_back();
    data.paramCursor = 0;
    data.elementId = savedElementId;
    data.fadeOverride = savedOverride;
}

void PlaybackBase::addFrameReference(const Lkel& lkel, PlayParam& param, AddLookData& data)
{
    const std::uint16_t frameArrayId = lkel.getRawValue();
    // The last frame array is kept in data, so the three colour functions of a pixel look it up
    // once.
    if (!data.frameArray || data.frameArray->getObjectId() != frameArrayId)
        data.frameArray = findCommittedObject<FrameArray>(frameArrayId);
    if (!data.frameArray)
        return;
    // -1 means not looked up yet; selectFixel sets it back for each fixture element.
    if (data.pixelIndex == -1 && data.frameArray->getSourceArray() == PixelMatrix::_getArrayId()) {
        // Rendered for a pixel matrix: the element reads its pixel's columns.
        data.pixelIndex =
            m_context.getPixelIndex(data.frameArray->getSourceId(), static_cast<std::uint32_t>(data.currentFixel));
        if (data.pixelIndex == -1)
            return;
    }
    const std::uint32_t func = lkel.getParameterId();
    if (func < 1 || func > 3)
        return;
    // Three channels a pixel: pixel 4 with function 2 reads channel 3 * 4 + 1 = 13. A pixel index
    // of -1 gives -3 to -1, which the check below catches.
    const std::int64_t channel = 3 * std::int64_t(data.pixelIndex) + (func - 1);
    if (channel < 0) {
        // A frame array not rendered for a pixel matrix has no pixel to read.
        _gDebugPrint("AddLkel skipped a frame reference of fixelId %d without a pixel index\n", data.currentFixel);
        return;
    }
    auto file =
        m_context.getFrameArrays().openFrameArrayFile(frameArrayId, m_context.getFrameArrayFolder(), data.subIndex);
    auto el = std::make_unique<VideoPlayEl>(*this, data.elementId != 0 ? data.elementId
                                                                       : (std::uint32_t(m_addCounter) << 16)
                                                                             | lkel.getLayer(),
                                            lookTimer(data), std::move(file));
    el->initialise(lkel, param, data, static_cast<std::uint32_t>(channel), -1);
    handOver(param, std::move(el), data.samePlaybackMode);
}

void PlaybackBase::addDmxRecording(const Lkel& lkel, AddLookData& data)
{
    if (!selectFixel(lkel.getElementId(), data))
        return;
    // This type keeps its frame array id in the delay code, so there is no delay to read and
    // data.delay becomes 0 below.
    const std::uint16_t frameArrayId = lkel.getDelayCode();
    const auto frameArray = findCommittedObject<FrameArray>(frameArrayId);
    if (!frameArray)
        return;
    // One timer for all parameters keeps the channels of the recording in step.
    VideoTimer* timer = lookTimer(data);
    if (data.fadeOverride == DefaultTime)
        data.fadeTime = lkel.getFadeTime();
    data.delay = 0;
    const std::uint32_t base = lkel.getWordC();
    const std::uint32_t key =
        data.elementId != 0 ? data.elementId : (std::uint32_t(m_addCounter) << 16) | lkel.getLayer();
    PlayFixElement& fixel = *data.fixElement;
    for (const auto& paramPtr : fixel.getParams()) {
        PlayParam& param = *paramPtr;
        const std::uint32_t func = param.getKind();
        const Parameter* definition = param.getDefinition();
        if (!definition)
            continue;
        if (fixel.hasHueEntry(func))
            data.hueTableFunctionSet = true;
        if (definition->isVirtual || definition->patchOffset == Parameter::NoOffset) {
            if (func != FuncIntensity)
                continue;
            // A virtual intensity stands at full while the recording plays.
            Lkel full = lkel;
            full.setType(LKEL_VALUE);
            full.setParameterId(FuncIntensity);
            full.setValue(param.getFull());
            const std::int32_t savedFade = data.fadeTime;
            // The full level comes at once rather than along the fade; the saved fade is put back
            // for the parameters that follow.
            data.fadeTime = 0;
            handOver(param, makeLevelEl<LtpPlayEl>(*this, key, full, param, data), data.samePlaybackMode);
            data.fadeTime = savedFade;
            continue;
        }
        auto file =
            m_context.getFrameArrays().openFrameArrayFile(frameArrayId, m_context.getFrameArrayFolder(), data.subIndex);
        // Offset 2 with base 40 is channel 42, which needs a recording at least 43 wide. The
        // 64-bit sum cannot wrap round to a low channel.
        const std::uint64_t channel = std::uint64_t(definition->patchOffset) + base;
        if (file && channel >= file->file().getWidth()) {
            _gDebugPrint("AddLkel skipped a recording channel %llu beyond the recording of fixelId %d\n",
                         static_cast<unsigned long long>(channel), data.currentFixel);
            continue;
        }
        // Without an open file there is no width to compare with; this keeps the narrowing to 32
        // bits below exact.
        if (channel > 0xFFFFFFFFull)
            continue;
        Lkel copy = lkel;
        copy.setParameterId(static_cast<std::uint8_t>(func));
        auto el = std::make_unique<DmxRecordPlayEl>(*this, key, timer, std::move(file));
        el->initialise(copy, param, data, static_cast<std::uint32_t>(channel), -1);
        handOver(param, std::move(el), data.samePlaybackMode);
    }
}

// Turns one element into ordinary ones for every pixel: intensity, three colours and, if present,
// colour temperature, sent through addLkel in rising function order as its cursor needs.
void PlaybackBase::addPixelMatrixElement(const Lkel& lkel, AddLookData& data)
{
    // The fields have other meanings for this type: the parameter id is the matrix, the element id
    // the skew angle, and the delay code the frame array.
    const std::uint32_t matrixId = lkel.getParameterId();
    const auto matrix = findCommittedObject<PixelMatrix>(matrixId);
    if (!matrix)
        return;
    const QSize size = matrix->getSize();
    // Bits 8 to 12 of word B: 0x2300 gives kind 3.
    const std::uint32_t kind = (lkel.getWordB() >> 8) & 0x1F;
    const std::uint32_t angle = lkel.getElementId();
    const std::uint32_t percentage = lkel.getWordCByte(0);
    // Negative sizes are raised to 0 first, since as unsigned numbers they would become huge.
    const SkewGeometry geometry = SkewGeometry::fromValues(kind, angle, percentage,
                                                           static_cast<std::uint32_t>(std::max(0, size.width())),
                                                           static_cast<std::uint32_t>(std::max(0, size.height())));
    const std::int32_t fade = lkel.getFadeTime();
    const std::uint16_t frameArrayId = lkel.getDelayCode();
    const Pellin::Bitvector* mask = m_elementMask.get();
    for (const auto& [cell, elements] : matrix->getInsideCells()) {
        for (const auto& [fixtureId, fixelId] : elements) {
            if (mask && !Pellin::safeBitvectorTest(*mask, fixelId)) {
                _gDebugPrint("Skipping pixel for fixelId %d\n", static_cast<int>(fixelId));
                continue;
            }
            if (!selectFixel(fixelId, data))
                continue;
            PlayFixElement& fixel = *data.fixElement;
            PlayParam* intensity = fixel.getParam(FuncIntensity);
            if (!intensity)
                continue;
            // Each pixel starts from the whole fade and no delay; splitForCell then fits both to
            // the cell's place in the matrix.
            std::int32_t pixelFade = fade;
            std::int32_t pixelDelay = 0;
            geometry.splitForCell(static_cast<std::uint32_t>(std::max(0, cell.x())),
                                  static_cast<std::uint32_t>(std::max(0, cell.y())), pixelFade, pixelDelay);
            // Full intensity along the pixel's share of the fade...
            Lkel level;
            level.setElementId(static_cast<std::uint16_t>(fixelId));
            level.setLayer(lkel.getLayer());
            level.setCrossfadePath(lkel.getCrossfadePath());
            level.setParameterId(FuncIntensity);
            level.setType(LKEL_VALUE);
            const ParamRange* range = intensity->getDefinition() ? intensity->getDefinition()->getDefaultRange()
                                                                 : nullptr;
            // 0x10000 asks the range for its full end; without a range the parameter's own full
            // value is used.
            level.setValue(range ? range->toDmx(0x10000) : intensity->getFull());
            // These times count only without an override; with one, addLkel keeps the override's
            // fade for every pixel and no delay.
            level.setFadeTime(pixelFade);
            level.setDelayTime(pixelDelay);
            addLkel(level, data);
            // ...and the colour from the frame array, a layer a function.
            Lkel frame = level;
            frame.setType(LKEL_FRAME_REF);
            frame.setValue(frameArrayId);
            frame.setFlag(Lkel::FxReverse, lkel.getFlag(Lkel::FxReverse));
            // Reverse wins over bounce: an element with both flags plays in reverse only.
            frame.setFlag(Lkel::FxBounce, !lkel.getFlag(Lkel::FxReverse) && lkel.getFlag(Lkel::FxBounce));
            frame.setFxTiming(lkel.getFxPeriod(), 0, 0);
            for (std::uint8_t func = 1; func <= 3; ++func) {
                frame.setParameterId(func);
                addLkel(frame, data);
            }
            if (PlayParam* temperature = fixel.getParam(4)) {
                const ParamRange* ctRange =
                    temperature->getDefinition() ? temperature->getDefinition()->getDefaultRange() : nullptr;
                Lkel ct = level;
                ct.setWordB(0);
                ct.setWordC(0);
                ct.setParameterId(4);
                // The raw value is a fraction of the temperature range; without a range it is used
                // as the level as it stands.
                const std::uint32_t fraction = lkel.getRawValue();
                ct.setValue(ctRange ? ctRange->toDmx(fraction) : static_cast<std::uint16_t>(fraction));
                addLkel(ct, data);
            }
        }
    }
}
