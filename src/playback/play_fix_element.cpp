/*
 * Holds one fixture element's parameters, sorted by function, and computes their outputs. build()
 * creates them from the fixture model and refreshes once; rebind() fits them to a changed model
 * while keeping the parameters whose functions stay. refresh() lets the parameters merge first and
 * then runs the colour mixes the flags select. The fixture's maximum and the group faders together
 * scale the intensity, and getParamInfo() turns the last output into names and percentages for the
 * display.
 */
#include "playback/play_fix_element.h"

#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/hue_table.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "model/programming/range_mode.h"
#include "pellin_core/log_message.h"
#include "playback/colour_mix.h"
#include "playback/emitter_colour.h"
#include "playback/engine_limits.h"
#include "playback/group_fader.h"
#include "playback/hue_table_play_param.h"
#include "playback/intensity_play_param.h"
#include "playback/other_colour_play_param.h"
#include "playback/parameter_info.h"
#include "playback/play_context.h"
#include "playback/play_param.h"

#include <algorithm>

namespace {

bool isOtherColour(std::uint32_t funcId)
{
    return funcId == 5 || funcId == 6 || (funcId >= 23 && funcId <= 27);
}

} // namespace

PlayFixElement::PlayFixElement(PlayContext& context, std::int32_t elementId)
    : m_context(context)
    , m_elementId(elementId)
{
}

PlayFixElement::~PlayFixElement() = default;

std::unique_ptr<PlayFixElement> PlayFixElement::create(PlayContext& context, std::int32_t elementId,
                                                       const Fixture& fixture, const FixtureModel& fixtureModel,
                                                       const FixtureModelElement& model)
{
    auto element = std::make_unique<PlayFixElement>(context, elementId);
    element->build(fixture, fixtureModel, model);
    return element;
}

void PlayFixElement::takeFixtureSettings(const Fixture& fixture, const FixtureModel& fixtureModel,
                                         const FixtureModelElement& model)
{
    m_model = &fixtureModel;
    m_modelElement = &model;
    m_flags = model.flags;
    setHueTables(&fixtureModel.getHueTables());
    // 0x10000 is full intensity, so a larger setting is capped and the maximum can only dim.
    m_maxIntensity = static_cast<std::int32_t>(std::min<std::uint32_t>(fixture.getMaxIntensity(), 0x10000));
    m_dimmerCurve = fixture.getDimmerCurve();
    if (m_dimmerCurve >= Tarnel::MAX_DIMMERCURVE_OBJECTS) {
        // Only a crafted file names a curve beyond the table; play it linear
        // rather than stop at the first refresh.
        logMessage(LogCategory::Project, LogLevel::Normal,
                   "[playback] fixture element %d names dimmer curve %u, beyond the table; linear used\n",
                   m_elementId, static_cast<unsigned>(m_dimmerCurve));
        m_dimmerCurve = 0;
    }
}

void PlayFixElement::build(const Fixture& fixture, const FixtureModel& fixtureModel, const FixtureModelElement& model)
{
    // Comes first because createParam() reads the model and the dimmer curve set here.
    takeFixtureSettings(fixture, fixtureModel, model);
    m_params.clear();
    // createParam() only adds bits to this mask, so it has to start empty.
    m_hueEntries = 0;
    for (const auto& [funcId, definition] : model.parameters)
        if (std::unique_ptr<PlayParam> param = createParam(funcId, definition, fixture))
            if (!getParam(funcId))
                addParam(std::move(param));
    // Needs both pan and tilt in the list, so it runs after the loop has created the parameters.
    applyPanTilt(fixture);
    checkHsvMix();
    // Its channels can be sent before the next frame computes them: the
    // outputs start as that frame gives them from the home values (colours
    // behind a dark virtual intensity dark), not at the colours' own home.
    refresh();
}

std::unique_ptr<PlayParam> PlayFixElement::createParam(std::uint32_t funcId, const Parameter& definition,
                                                       const Fixture& fixture)
{
    // Asked before the function's kind, so a hue table entry wins over the intensity and other
    // colour classes. Only functions below 32 get a bit, because shifting 1u any further is
    // undefined.
    if (m_model && m_model->hasHueEntry(funcId)) {
        // Emitters the hue table drives never invert.
        if (funcId < 32)
            m_hueEntries |= 1u << funcId;
        return std::make_unique<HueTablePlayParam>(funcId, *this, &definition, m_dimmerCurve);
    }
    if (funcId == FunctionIntensity)
        return std::make_unique<IntensityPlayParam>(funcId, *this, &definition, m_dimmerCurve);
    if (isOtherColour(funcId))
        return std::make_unique<OtherColourPlayParam>(funcId, *this, &definition, m_dimmerCurve, 0);
    const bool invert =
        (funcId == FunctionPan && fixture.getInvertPan()) || (funcId == FunctionTilt && fixture.getInvertTilt());
    return std::make_unique<PlayParam>(funcId, *this, &definition, m_dimmerCurve, invert ? 1 : 0);
}

void PlayFixElement::applyPanTilt(const Fixture& fixture)
{
    PlayParam* pan = getParam(FunctionPan);
    PlayParam* tilt = getParam(FunctionTilt);
    if (!pan || !tilt)
        return;
    // Each function keeps its own inversion; the swap only exchanges where
    // the channels read their values.
    pan->setInvert(fixture.getInvertPan() ? 1 : 0);
    tilt->setInvert(fixture.getInvertTilt() ? 1 : 0);
    const bool swap = fixture.getSwapPanTilt();
    // Both sources are set whether or not the swap is on, so a rebind() that ends a swap leads pan
    // and tilt back to their own values.
    pan->setSource(swap ? tilt : pan);
    tilt->setSource(swap ? pan : tilt);
}

void PlayFixElement::checkHsvMix()
{
    // The HSV mix writes hue, saturation and brightness: without all three it never runs.
    if ((m_flags & HsvMix) && !(getParam(25) && getParam(26) && getParam(27)))
        m_flags &= ~std::uint32_t(HsvMix);
}

// Fits the element to a changed fixture or model without discarding the stacks of the functions
// that stay. Parameters whose functions are gone are moved out and returned, so the caller decides
// when they are destroyed. New functions get fresh parameters, and the shared settings are taken
// over before any of this.
std::vector<std::unique_ptr<PlayParam>> PlayFixElement::rebind(const Fixture& fixture,
                                                               const FixtureModel& fixtureModel,
                                                               const FixtureModelElement& model,
                                                               Archive::ConstObjectPtr<FixtureElement> element)
{
    takeFixtureSettings(fixture, fixtureModel, model);
    // Parameters of functions that stay keep their stacks; only their
    // definitions are new.
    std::vector<std::unique_ptr<PlayParam>> kept;
    std::vector<std::unique_ptr<PlayParam>> dropped;
    for (auto& param : m_params) {
        auto it = model.parameters.find(param->getKind());
        if (it == model.parameters.end()) {
            dropped.push_back(std::move(param));
            continue;
        }
        // Definitions live in the model's own map, so a kept parameter must be pointed at the
        // entry in the new one.
        param->setDefinition(&it->second);
        param->setDimmerCurve(m_dimmerCurve);
        kept.push_back(std::move(param));
    }
    // The loop moved the parameters over in their old order, so the list is still sorted and
    // getParam() can search it below.
    m_params = std::move(kept);
    // Rebuilt from the whole model, because kept parameters do not pass through createParam(),
    // which would otherwise set their bits.
    m_hueEntries = 0;
    for (const auto& [funcId, definition] : model.parameters)
        if (funcId < 32 && fixtureModel.hasHueEntry(funcId))
            m_hueEntries |= 1u << funcId;
    for (const auto& [funcId, definition] : model.parameters)
        if (!getParam(funcId))
            if (std::unique_ptr<PlayParam> param = createParam(funcId, definition, fixture))
                addParam(std::move(param));
    applyPanTilt(fixture);

    // Renamed wheel slots change what the display shows even when no value moves.
    for (std::uint32_t wheel : {15u, 19u, 11u, 13u}) {
        PlayParam* param = getParam(wheel);
        if (!param)
            continue;
        // Compares the old names with the new ones, so m_element may be replaced only after this
        // loop. A missing element counts as having no names, so gaining or losing names is a
        // change too.
        const auto before = m_element ? m_element->getRangeNames(wheel) : std::map<std::uint32_t, QString>();
        const auto after = element ? element->getRangeNames(wheel) : std::map<std::uint32_t, QString>();
        if (before != after)
            param->setDirty();
    }
    // The flags were copied afresh from the model, so the check is repeated against the new set of
    // parameters.
    checkHsvMix();
    m_element = std::move(element);
    return dropped;
}

void PlayFixElement::setElement(Archive::ConstObjectPtr<FixtureElement> element)
{
    m_element = std::move(element);
}

// Multiplies the value by the fixture's maximum and by each group fader, all 16.16 fractions,
// adding 0x8000 before each shift to round. With a full maximum and two faders at 0x8000 the scale
// is 0x4000, so 40000 becomes 10000. Without faders the maximum alone applies. The products are 64
// bits wide, and the result is clamped before it is narrowed.
std::int32_t PlayFixElement::scaleIntensity(std::int64_t value) const
{
    std::int64_t master = 0x10000;
    for (const GroupFader* fader : m_masters)
        master = (master * fader->current + 0x8000) >> 16;
    const std::int64_t scale = (std::int64_t(m_maxIntensity) * master + 0x8000) >> 16;
    const std::int64_t scaled = (value * scale + 0x8000) >> 16;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, INT32_MIN, INT32_MAX));
}

// Lists a fader at most once and raises its elementCount only with a new entry. removeMaster() and
// clearMasters() lower the count once per entry they take out, so it matches the lists. The fader
// is held by plain pointer and must stay alive while it is listed.
void PlayFixElement::addMaster(GroupFader* master)
{
    if (std::find(m_masters.begin(), m_masters.end(), master) != m_masters.end())
        return;
    m_masters.push_back(master);
    ++master->elementCount;
}

void PlayFixElement::removeMaster(GroupFader* master)
{
    auto it = std::find(m_masters.begin(), m_masters.end(), master);
    if (it == m_masters.end())
        return;
    m_masters.erase(it);
    --master->elementCount;
}

void PlayFixElement::clearMasters()
{
    for (GroupFader* master : m_masters)
        --master->elementCount;
    m_masters.clear();
}

bool PlayFixElement::hasHueEntry(unsigned funcId) const
{
    return funcId < 32 && (m_hueEntries & (1u << funcId)) != 0;
}

// Computes the levels of all hue tables at the first request after a refresh() and answers later
// requests from that list, so the colour is worked out once for all emitters. A function without a
// record gets 0.
std::uint8_t PlayFixElement::getHueTableLevel(std::uint32_t funcId)
{
    if (!m_hueLevelsValid) {
        m_hueLevels.clear();
        m_hueLevelsValid = true;
        if (m_hueTables && !m_hueTables->empty()) {
            std::uint32_t red = 0x10000, green = 0x10000, blue = 0x10000;
            ColourMix::colour(*this, red, green, blue);
            const auto colour = EmitterColour::toHueTableHsv(static_cast<std::int32_t>(red),
                                                             static_cast<std::int32_t>(green),
                                                             static_cast<std::int32_t>(blue));
            for (const HueTable& record : *m_hueTables) {
                // The first record of an id wins and later duplicates are skipped, which keeps one
                // entry per id.
                const bool known = std::any_of(m_hueLevels.begin(), m_hueLevels.end(),
                                               [&](const auto& level) { return level.first == record.id; });
                if (!known)
                    m_hueLevels.emplace_back(record.id, EmitterColour::hueTableLevel(colour, record));
            }
        }
    }
    for (const auto& [id, level] : m_hueLevels)
        if (id == funcId)
            return level;
    return 0;
}

void PlayFixElement::setHueTableLevel(std::uint32_t funcId, std::uint8_t level)
{
    // A stale list is emptied before the level is stored, so levels of the previous refresh cannot
    // mix with it. Marking it valid also keeps getHueTableLevel() from computing the list over the
    // stored level.
    if (!m_hueLevelsValid) {
        m_hueLevels.clear();
        m_hueLevelsValid = true;
    }
    for (auto& entry : m_hueLevels)
        if (entry.first == funcId) {
            entry.second = level;
            return;
        }
    m_hueLevels.emplace_back(funcId, level);
}

// Keeps the list sorted with one parameter per function, which the binary search in getParam()
// depends on. A second parameter of the same function replaces the first and destroys it.
void PlayFixElement::addParam(std::unique_ptr<PlayParam> param)
{
    const std::uint32_t kind = param->getKind();
    auto it = std::lower_bound(m_params.begin(), m_params.end(), kind,
                               [](const std::unique_ptr<PlayParam>& p, std::uint32_t k) { return p->getKind() < k; });
    if (it != m_params.end() && (*it)->getKind() == kind)
        *it = std::move(param);
    else
        m_params.insert(it, std::move(param));
}

PlayParam* PlayFixElement::getParam(std::uint32_t funcId) const
{
    auto it = std::lower_bound(m_params.begin(), m_params.end(), funcId,
                               [](const std::unique_ptr<PlayParam>& p, std::uint32_t k) { return p->getKind() < k; });
    return (it != m_params.end() && (*it)->getKind() == funcId) ? it->get() : nullptr;
}

void PlayFixElement::refresh()
{
    // Both are reset before the parameters run, so nothing of the previous refresh carries over
    // into this one.
    m_intensityFading = false;
    m_hueLevelsValid = false;
    for (const auto& param : m_params)
        param->refresh(*this);
    // An element coloured by hue tables leaves here, so none of the mixes below run, whatever
    // other flags are set.
    if (m_flags & HueTableColour)
        return;
    if (m_flags & VirtualRgb) {
        // Only the front of the sorted list is checked for the intensity; if another function
        // stands there, the virtual dimming is left out.
        if (!m_params.empty() && m_params.front()->getKind() == FunctionIntensity)
            m_params.front()->doVirtualRGB(*this);
        // White either follows the intensity here or is mixed in the branch below, never both in
        // one refresh.
        if (m_flags & WhiteMix)
            ColourMix::whiteFollowsIntensity(*this);
    } else if (m_flags & WhiteMix) {
        ColourMix::whiteMix(*this);
    }
    if (m_flags & AmberMix)
        ColourMix::amberMix(*this);
    // HSV takes precedence: with both flags set, the colour temperature mix does not run.
    if (m_flags & HsvMix)
        ColourMix::hsvMix(*this);
    else if (m_flags & ColourTemperatureMix)
        ColourMix::colourTemperatureMix(*this);
}

void PlayFixElement::removePlayback(PlaybackBase& playback)
{
    // The element keeps no record of which parameters a playback contributes to, so each one is
    // asked.
    for (const auto& param : m_params)
        param->removePlayback(&playback);
}

void PlayFixElement::releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade)
{
    for (const auto& param : m_params)
        param->releasePlayback(&playback, time, fade);
}

void PlayFixElement::reorderPlayback(PlaybackBase& playback)
{
    for (const auto& param : m_params)
        param->reorderPlayback(&playback);
}

namespace {

bool isWheel(std::uint32_t funcId)
{
    return funcId == 11 || funcId == 13 || funcId == 15 || funcId == 19;
}

} // namespace

// Finds the range that holds the last output and describes the position in it. A function the
// element lacks gives empty names and 0, and a value that is not reported or lies in no range
// gives NoValue. Wheels go on to name the neighbouring slot, and only they write splitValue.
void PlayFixElement::getParamInfo(std::uint32_t funcId, PlaybackAPI::ParameterInfo& info)
{
    using PlaybackAPI::ParameterInfo;
    PlayParam* param = getParam(funcId);
    if (!m_modelElement || !m_modelElement->parameters.count(funcId) || !param) {
        info.name.clear();
        info.secondName.clear();
        info.percentage = 0;
        info.rangeFlags = 0;
        return;
    }
    // Under a pan and tilt swap the source is the other function, so its output and definition are
    // the ones described.
    PlayParam& source = param->getSource() ? *param->getSource() : *param;
    source.clearNotified();
    const Parameter* definition = source.getDefinition();
    // A missing definition gives -1 as well and so shares the no-value path below.
    const int r = definition ? definition->findRange(source.getLastOutput(), true) : -1;
    if (!source.isReported() || r < 0) {
        info.name.clear();
        info.secondName.clear();
        info.rangeFlags = 0;
        info.percentage = ParameterInfo::NoValue;
        return;
    }
    const std::uint32_t v = source.getLastOutput();
    const ParamRange& range = definition->ranges[static_cast<std::size_t>(r)];
    const std::int64_t f = range.toFraction(v);
    info.name = range.displayName();
    std::int64_t percentage;
    if (range.flags & ParamRange::Centre) {
        // From the centre of the range: -100 % at its low end, +100 % at its high end.
        const std::int64_t span = std::int64_t(range.high) - range.low;
        // An odd span has its centre just below the middle: a span of 255 gives 32639, one of 254
        // gives 32768. A range of a single value takes the middle, which avoids dividing by zero.
        const std::int64_t c = span > 0 ? ((span & ~std::int64_t(1)) * 32768) / span : 32768;
        // The divisor is twice the distance from the centre to the top, so the high end gives u =
        // 32768. With c = 32768, f = 49152 gives u = 16384 and a percentage of 3276800, which is
        // +50 %.
        const std::int64_t u = (f - c) * 65536 / (131072 - 2 * c);
        percentage = (u + 32768) * 200 - ParameterInfo::Hundred;
    } else {
        percentage = f * 100;
    }
    info.rangeFlags = range.mode.bits;
    // A marked range reports its middle wherever the value stands in it, and the wheel code below
    // works on from that.
    if (range.flags & ParamRange::MarkedName)
        percentage = 50 * 65536;
    info.percentage = static_cast<std::int32_t>(percentage);
    if (!isWheel(funcId))
        return;

    const int count = static_cast<int>(definition->ranges.size());
    const auto slotName = [&](int index) {
        // Wraps at both ends: with 8 slots, -1 becomes 7 and 8 becomes 0. Adding the count is
        // needed because a C++ remainder keeps the sign; the count is at least 1, since a range
        // was found.
        index = (index % count + count) % count;
        return m_element ? m_element->getRangeDisplayName(funcId, static_cast<std::uint32_t>(index))
                         : definition->ranges[static_cast<std::size_t>(index)].displayName();
    };
    info.name = slotName(r);
    if (info.rangeFlags & (RangeMode::SpinForward | RangeMode::SpinBackward | RangeMode::SpinStop)) {
        // A spinning wheel stands between no two slots, so this carries its place in the range
        // from 0 to 100: f = 32768 gives 50, and a range of a single value gives 100.
        info.splitValue = range.low == range.high ? 100 : static_cast<std::int32_t>(f * 100 / 65536);
        return;
    }
    // Two neighbouring slots and how far the wheel stands between them.
    const std::int64_t p = percentage;
    // From here on the percentage is the share of the slot in name, and secondName has the rest. A
    // Wrap range starts halfway from the slot before: p = 0 gives 50 %, p = 40 % gives 30 %, and p
    // = 100 % leaves that slot nothing.
    if (range.flags & ParamRange::Wrap) {
        info.secondName = info.name;
        info.name = slotName(r - 1);
        info.percentage = static_cast<std::int32_t>(50 * 65536 - p / 2);
    } else if (p == 0) {
        info.percentage = ParameterInfo::Hundred;
        info.secondName.clear();
    } else if (p < 0) {
        // Below the centre the slot before comes first: p = -50 % gives it 25 % and the range's
        // own slot the other 75 %.
        info.secondName = info.name;
        info.name = slotName(r - 1);
        info.percentage = static_cast<std::int32_t>(-p / 2);
    } else {
        info.secondName = slotName(r + 1);
        // Above the centre the range's own slot comes first: p = 50 % leaves it 75 %, and p = 100
        // % shares evenly with the next.
        info.percentage = static_cast<std::int32_t>(ParameterInfo::Hundred - p / 2);
    }
    const std::int64_t full = param->getFull();
    // Rounds up, so a value above 0 does not show as 0: with a full value of 255, v = 1 gives 1, v
    // = 128 gives 51 and v = 255 gives 100.
    info.splitValue = static_cast<std::int32_t>((std::int64_t(v) * 100 + full - 1) / full);
}
