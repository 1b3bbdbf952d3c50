/*
 * Keeps one playback's clock and turns DALI values and overrides into play elements on the fixture
 * elements' parameters. The tick derives the position from the engine time through _refresh, and
 * the elements added here start at that stored position, so they count from the latest refresh
 * rather than from the moment of the call. Overrides for a list or a set run through applyOverride
 * for one fixture element at a time, which picks a value per parameter and leaves the stacking to
 * addLevelEl. DALI values take a separate path, which also sends them out. Removing, releasing and
 * re-sorting elements goes through the context, which is handed this playback.
 */
#include "playback/playback_base.h"

#include "model/core/dali_el.h"
#include "model/core/dali_fade_time.h"
#include "model/programming/look.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/dali_play_el.h"
#include "playback/dali_play_fix_element.h"
#include "playback/ltp_play_el.h"
#include "playback/play_context.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/round_fixed.h"

#include <algorithm>

PlaybackBase::PlaybackBase(PlayContext& context, std::int32_t objectId)
    : m_context(context)
    , m_objectId(objectId)
{
}

PlaybackBase::~PlaybackBase() = default;

void PlaybackBase::setPriority(std::int16_t priority)
{
    if (priority == m_settings.priority)
        return;
    // Stored before the context is told, so that the re-sort reads the new priority.
    m_settings.priority = priority;
    m_context.playbackPriorityChanged(*this);
}

std::int64_t PlaybackBase::engineTime() const
{
    return m_context.getEngineTime();
}

bool PlaybackBase::isSimulation() const
{
    return m_context.isTimelineSimulationMode();
}

// ---- the virtual operations ----

void PlaybackBase::kill()
{
    // Cleared before the virtual flush, so whatever the flush reaches already sees the playback as
    // inactive.
    m_active = 0;
    flush();
}

void PlaybackBase::flush()
{
    m_context.removePlaybackFromElements(*this);
}

void PlaybackBase::_refresh()
{
    // Local time is engine time less the pause offset; toTimesourceTime adds the offset back, and
    // releaseAt subtracts it in the same way.
    m_localTime = engineTime() - m_pauseOffset;
    // Taken after the update, so both times are equal and this version leaves no step between
    // them.
    m_prevLocalTime = m_localTime;
    m_position = positionAt(m_localTime);
}

void PlaybackBase::doRelease(std::int32_t time, std::int32_t /*age*/, std::int32_t releaseTime, bool /*keepRunning*/,
                             bool /*isExplicit*/)
{
    m_context.releasePlaybackOnElements(*this, time, releaseTime);
}

// ---- the clock ----

std::int32_t PlaybackBase::positionAt(std::int64_t localTime) const
{
    // The distance from the base time has to fit 32 bits; in hundredths of a second that is about
    // 248 days.
    const auto d = static_cast<std::int32_t>(localTime - m_baseTime);
    // Adding 0x8000 before the shift rounds to the nearest hundredth. At rate 0x8000 (half speed)
    // a distance of 101 gives 50.5, which becomes 51, and the position offset is added after
    // scaling, so the rate does not affect it.
    return static_cast<std::int32_t>((std::int64_t(d) * m_rate + 0x8000) >> 16) + m_positionOffset;
}

std::int64_t PlaybackBase::toTimesourceTime(std::int32_t position) const
{
    // A stopped clock has rate 0; the 1 only keeps the division defined.
    const std::int64_t divisor = m_rate != 0 ? m_rate : 1;
    // Undoes positionAt: the offset comes off first, then the rate is divided out. With offset 100
    // and rate 0x8000, position 150 gives 50 * 65536 / 32768 = 100 hundredths after the base time.
    // The division drops the remainder, so a round trip can differ by a rounding step.
    const auto scaled =
        static_cast<std::int32_t>((std::int64_t(position - m_positionOffset) * 65536) / divisor);
    std::int64_t t = std::int64_t(scaled) + m_pauseOffset + m_baseTime;
    // The stored time offset shifts the result only outside simulation.
    if (!isSimulation())
        t += m_settings.timeOffset;
    return t;
}

std::int64_t PlaybackBase::toGlobalTime(std::int32_t position) const
{
    if (m_settings.sourceBus != 0)
        return engineTime();
    return toTimesourceTime(position);
}

void PlaybackBase::setRate(std::int32_t rate)
{
    if (m_settings.sourceBus != 0)
        return;
    const std::int64_t d = m_localTime - m_baseTime;
    // The offset absorbs the difference between the old and the new scaling of the same distance.
    // At distance 200, going from 0x10000 to 0x8000 adds 200 - 100 = 100, and the position stays
    // 100 + 100 = 200. This needs the old m_rate, so the new one is stored afterwards.
    m_positionOffset += roundFixed(std::int64_t(m_rate) * d) - roundFixed(std::int64_t(rate) * d);
    m_rate = rate;
}

void PlaybackBase::foldRate()
{
    const std::int64_t d = m_localTime - m_baseTime;
    // The same balance as in setRate with a new rate of 1.0, where the scaled distance is the
    // distance itself. At rate 0x20000 and distance 150 the offset grows by 300 - 150 = 150, and
    // the position stays 300. Unlike setRate, it also works on an external time source.
    m_positionOffset += roundFixed(std::int64_t(m_rate) * d) - static_cast<std::int32_t>(d);
    m_rate = 0x10000;
}

void PlaybackBase::resetClock()
{
    m_rate = 0x10000;
    m_pauseOffset = 0;
    m_baseTime = 0;
    // Runs last, because it computes the position from the fields just set.
    tick();
}

void PlaybackBase::startFxTimer()
{
    // The start must come from the clock that tick reads under the same flag. Without the flag it
    // is 0, so the effect time is the position itself; with it, a raw time of 5000 here and 5120
    // at a later tick gives 120.
    m_fxTimer.start = (m_settings.optionFlags & MeasureRawTime) ? static_cast<std::int32_t>(m_context.getRawTime()) : 0;
}

void PlaybackBase::tick()
{
    // Comes first: the effect clock and the look clocks below are computed from the position it
    // sets.
    _refresh();
    // Copied before it is cleared, so the flag tells whether an element contributed since the
    // previous tick.
    m_onStage = m_changed;
    m_changed = 0;
    m_waiting = 0;
    const std::int64_t effectNow =
        (m_settings.optionFlags & MeasureRawTime) ? m_context.getRawTime() : std::int64_t(m_position);
    m_fxTimer.time = static_cast<std::int32_t>(effectNow - m_fxTimer.start);
    // A clock no element uses any more goes; the others keep their order.
    auto kept = m_videoTimers.begin();
    // Compacts in place: kept trails the loop and takes each timer still in use. Until one is
    // dropped, a timer is moved onto itself, which unique_ptr allows because it releases the
    // source before it resets the target. Dropped timers are destroyed, so a holder of a pointer
    // to one must be counted in useCount.
    for (auto& timer : m_videoTimers) {
        if (timer->useCount > 0) {
            // A look that starts later than the position reads 0 instead of a negative time: at
            // position 90 with start 100 the timer stays at 0.
            timer->time = std::max(0, m_position - timer->start);
            *kept++ = std::move(timer);
        }
    }
    m_videoTimers.erase(kept, m_videoTimers.end());
}

void PlaybackBase::releaseAt(std::int64_t time, std::int32_t releaseTime)
{
    // Engine time becomes local time first, as in _refresh, since positionAt expects the pause
    // already taken out. The age is 0, and the release counts as explicit.
    doRelease(positionAt(time - m_pauseOffset), 0, releaseTime, false, true);
}

void PlaybackBase::setLiveLook(const Look& look, std::int32_t fadeOverride, std::int32_t key)
{
    // The key comes before the fade here but after it in this method's own parameters; both are
    // 32-bit integers, so the compiler would not notice a swap.
    addLook(look, m_position, key, fadeOverride, false, false);
}

// ---- DALI ----

void PlaybackBase::applyDaliEl(DaliPlayFixElement& element, const std::map<std::uint32_t, std::uint8_t>& values,
                               std::uint8_t fadeCode)
{
    // Functions 1 to 3 are cyan, magenta and yellow here as in the look's
    // DALI values and the fixture's parameters; only the DALI output turns
    // them into red, green and blue. Stored as given, the parameters play
    // what the bus was sent, and a re-send from them sends the same colour.
    for (const auto& [funcId, value] : values) {
        PlayParam* param = element.getParam(funcId);
        if (!param)
            continue; // a function the DALI element has no parameter for
        auto el = std::make_unique<DaliPlayEl>(*this);
        // Started through its own type, before ownership moves to the base pointer that addPlayEl
        // takes.
        el->start(*param, value, fadeCode, m_position);
        std::unique_ptr<PlayEl> any = std::move(el);
        param->addPlayEl(any, false);
    }
    // Sends the whole map, including functions skipped above for want of a parameter.
    element.sendValues(values, fadeCode);
}

void PlaybackBase::addDaliItems(std::uint32_t fixelId, const DaliEl& items, std::uint32_t fadeCode)
{
    PlayFixElement* fixel = m_context.getPlayFixElement(fixelId);
    // The cast of a null pointer gives null, so an element the context does not have ends at the
    // same test.
    auto* dali = dynamic_cast<DaliPlayFixElement*>(fixel);
    if (!dali)
        return; // the engine does not play this element through DALI
    // Bit 0x100 marks an override, and the cast keeps the low byte: 0x105 gives code 5, while 0
    // falls back to the items' own fade time.
    const std::uint8_t fadeByte =
        (fadeCode & 0x100) ? static_cast<std::uint8_t>(fadeCode) : items.getFadeTime();
    std::map<std::uint32_t, std::uint8_t> values;
    for (const auto& [channel, value] : items.getChannels())
        values.emplace(channel, value);
    applyDaliEl(*dali, values, fadeByte);
}

void PlaybackBase::addDaliItemMap(const std::map<std::uint32_t, DaliEl>& items, std::int32_t fade)
{
    // The marker bit keeps a fade whose code is 0 apart from no override at all: the first becomes
    // 0x100, the second stays 0.
    const std::uint32_t fadeCode = fade != DefaultTime ? (Dali::fadeTimeCode(fade) | 0x100u) : 0u;
    for (const auto& [fixelId, el] : items)
        addDaliItems(fixelId, el, fadeCode);
}

// ---- overrides ----

namespace {

const ParamRange* rangeOf(const PlayParam& param)
{
    const Parameter* definition = param.getDefinition();
    return definition ? definition->getDefaultRange() : nullptr;
}

// The parameter value of a 16.16 fraction along the default range.
std::uint16_t valueAt(const PlayParam& param, std::int64_t fraction)
{
    // Clamped so that a fraction outside 0 to 1.0 lands on an end of the range; 0x10000 is the
    // full end.
    const std::uint32_t f = static_cast<std::uint32_t>(std::clamp<std::int64_t>(fraction, 0, 0x10000));
    if (const ParamRange* range = rangeOf(param))
        return range->toDmx(f);
    return ParamRange::toDmx(f, 0, param.getFull(), false);
}

std::int32_t fractionOf(const PlayParam& param, std::uint16_t value)
{
    if (const ParamRange* range = rangeOf(param))
        return static_cast<std::int32_t>(range->toFraction(value));
    // Uses the same span from 0 to full that valueAt falls back to, so a held value reported as a
    // fraction converts back along the same scale.
    ParamRange whole(0, param.getFull(), QString());
    return static_cast<std::int32_t>(whole.toFraction(value));
}

std::uint16_t defaultOf(const PlayParam& param)
{
    const Parameter* definition = param.getDefinition();
    return definition ? definition->defaultValue : 0;
}

// Whether the parameter's top element is not a level with a target above 0.
bool topIsZero(const PlayParam& param)
{
    const auto& stack = param.getStack();
    // A parameter nothing plays on counts as zero.
    if (stack.empty())
        return true;
    std::uint16_t target = 0;
    return !stack.front()->getLevelTarget(target) || target == 0;
}

} // namespace

void PlaybackBase::addLevelEl(std::uint16_t value, std::int32_t fade, std::uint32_t path, IntensityChange change,
                              PlayFixElement& fixel, PlayParam& param)
{
    constexpr std::uint32_t Key = 0xFFFFFFFFu;
    // A new value of this key takes the place of the previous one (its fade
    // starts from what the parameter showed), so that a moving fader does not
    // pile up one element per step.
    param.removePlaybackKey(this, Key);
    std::unique_ptr<PlayEl> el;
    // The element's value type follows the parameter's width; otherwise both branches are the
    // same. Each element gets this playback and the address of its effect clock, so it must not
    // outlive them.
    if (param.isSixteenBit()) {
        auto level = std::make_unique<LtpPlayEl<unsigned short>>(*this, Key, &m_fxTimer);
        level->initialise(param, value, m_position, fade, path, change, &fixel);
        el = std::move(level);
    } else {
        auto level = std::make_unique<LtpPlayEl<unsigned char>>(*this, Key, &m_fxTimer);
        level->initialise(param, value, m_position, fade, path, change, &fixel);
        el = std::move(level);
    }
    param.addPlayEl(el, false);
}

void PlaybackBase::applyOverride(std::uint32_t fixelId, std::int32_t fade, std::uint32_t path,
                                 const OverrideParams& values, OverrideParams* report)
{
    PlayFixElement* fixel = m_context.getPlayFixElement(fixelId);
    if (!fixel)
        return;
    IntensityChange change = IntensityChange::None;
    if (values.intensity != OverrideParams::Leave) {
        if (PlayParam* param = fixel->getParam(0)) {
            const std::uint16_t current = param->getOutput();
            // An output of 0 alone is not enough: a fade towards a level above 0 may have just
            // begun and still show 0. The top element's target tells that apart, so a second
            // override during such a fade is not another rise.
            const bool rising = current == 0 && topIsZero(*param);
            std::uint16_t value;
            std::int32_t f = fade;
            std::uint32_t p = path;
            if (values.intensity == 0) {
                value = valueAt(*param, 0);
                change = IntensityChange::Falling;
            } else if (values.intensity == OverrideParams::Hold) {
                // Holding pins the present output with no fade and the parameter's own path,
                // whatever fade the override carries.
                value = current;
                f = 0;
                p = 0;
                if (report)
                    report->intensity = fractionOf(*param, current);
            } else if (values.intensity == OverrideParams::Restore) {
                value = defaultOf(*param);
                change = value == 0 ? IntensityChange::Falling : (rising ? IntensityChange::Rising : IntensityChange::None);
            } else {
                value = valueAt(*param, values.intensity);
                change = rising ? IntensityChange::Rising : IntensityChange::None;
            }
            addLevelEl(value, f, p, change, *fixel, *param);
        }
    }
    // Red, green and blue drive the subtractive colour parameters.
    const std::int32_t colours[3] = {values.red, values.green, values.blue};
    std::int32_t* reported[3] = {report ? &report->red : nullptr, report ? &report->green : nullptr,
                                 report ? &report->blue : nullptr};
    for (unsigned i = 0; i < 3; ++i) {
        const std::int32_t component = colours[i];
        // Parameter 0 is the intensity, so the colours start at 1.
        PlayParam* param = fixel->getParam(i + 1);
        if (component == OverrideParams::Leave || !param)
            continue;
        std::int32_t f = fade;
        std::uint32_t p = path;
        std::uint16_t value;
        if (component == OverrideParams::Restore) {
            // The default is already a value of the subtractive parameter, so it is not inverted.
            value = defaultOf(*param);
        } else if (component == OverrideParams::Hold) {
            value = param->getOutput();
            f = 0;
            p = 0;
            if (reported[i])
                *reported[i] = 0x10000 - fractionOf(*param, value);
        } else {
            // More red means less cyan: red at 0x4000 puts cyan at 0xC000, and full red puts it at
            // 0. The report for a held value makes the same inversion backwards.
            value = valueAt(*param, 0x10000 - std::int64_t(component));
        }
        addLevelEl(value, f, p, change, *fixel, *param);
    }
    if (values.colourTemperature != OverrideParams::Leave) {
        // Colour temperature drives its parameter directly, without the inversion used for the
        // colours.
        if (PlayParam* param = fixel->getParam(4)) {
            std::int32_t f = fade;
            std::uint32_t p = path;
            std::uint16_t value;
            if (values.colourTemperature == OverrideParams::Restore) {
                value = defaultOf(*param);
            } else if (values.colourTemperature == OverrideParams::Hold) {
                value = param->getOutput();
                f = 0;
                p = 0;
                if (report)
                    report->colourTemperature = fractionOf(*param, value);
            } else {
                value = valueAt(*param, values.colourTemperature);
            }
            addLevelEl(value, f, p, change, *fixel, *param);
        }
    }
    // Emitters that follow the hue tables go dark under an override colour.
    if (fixel->getFlags() & PlayFixElement::HueTableColour)
        for (const auto& param : fixel->getParams())
            if (fixel->hasHueEntry(param->getKind()))
                addLevelEl(0, fade, path, change, *fixel, *param);
}

namespace {

std::int32_t overrideFade(const OverrideParams& values)
{
    // The default-time marker means at once here, so it must not reach the elements as a very long
    // fade.
    return values.fade == PlaybackBase::DefaultTime ? 0 : values.fade;
}

std::uint32_t overridePath(const OverrideParams& values)
{
    // Without this test, -1 would turn into path 0xFFFFFFFF in the unsigned cast.
    return values.crossfadePath == -1 ? 0u : static_cast<std::uint32_t>(values.crossfadePath);
}

} // namespace

void PlaybackBase::applyOverrideToList(const std::vector<std::uint32_t>& fixelIds, OverrideParams& values)
{
    const std::int32_t fade = overrideFade(values);
    const std::uint32_t path = overridePath(values);
    bool first = true;
    for (std::uint32_t id : fixelIds) {
        // The same object is input and report for the first id. If intensity is to be held and the
        // first element stands at half, values.intensity becomes 0x8000, and the following
        // elements fade to that level instead of holding their own. The caller sees the changed
        // values afterwards.
        applyOverride(id, fade, path, values, first ? &values : nullptr);
        first = false;
    }
}

void PlaybackBase::applyOverrideToSet(const Pellin::Bitvector& fixelIds, const OverrideParams& values)
{
    const std::int32_t fade = overrideFade(values);
    const std::uint32_t path = overridePath(values);
    // No element reports here, so a held component keeps each element at its own current value.
    for (auto id = fixelIds.find_first(); id != Pellin::Bitvector::npos; id = fixelIds.find_next(id))
        applyOverride(static_cast<std::uint32_t>(id), fade, path, values, nullptr);
}

void PlaybackBase::applyOverrideToListInSet(const std::vector<std::uint32_t>& fixelIds, const Pellin::Bitvector& set,
                                            const OverrideParams& values)
{
    const std::int32_t fade = overrideFade(values);
    const std::uint32_t path = overridePath(values);
    // The list sets the order and the set only filters it; held components again stay individual.
    for (std::uint32_t id : fixelIds)
        if (Pellin::safeBitvectorTest(set, id))
            applyOverride(id, fade, path, values, nullptr);
}
