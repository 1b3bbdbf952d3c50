#include "playback/play_fix_element.h"

#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/log_message.h"
#include "playback/colour_mix.h"
#include "playback/emitter_colour.h"
#include "playback/engine_limits.h"
#include "playback/group_fader.h"
#include "playback/hue_table_play_param.h"
#include "playback/intensity_play_param.h"
#include "playback/other_colour_play_param.h"
#include "playback/play_param.h"
#include "playback/playback_engine.h"

#include <algorithm>

namespace {

constexpr std::uint32_t FunctionIntensity = 0;
constexpr std::uint32_t FunctionPan = 8;
constexpr std::uint32_t FunctionTilt = 9;

bool isOtherColour(std::uint32_t funcId)
{
    return funcId == 5 || funcId == 6 || (funcId >= 23 && funcId <= 27);
}

} // namespace

PlayFixElement::PlayFixElement(PlaybackEngine& engine, std::int32_t elementId)
    : m_engine(engine)
    , m_elementId(elementId)
{
}

PlayFixElement::~PlayFixElement() = default;

std::unique_ptr<PlayFixElement> PlayFixElement::create(PlaybackEngine& engine, std::int32_t elementId,
                                                       const Fixture& fixture, const FixtureModel& fixtureModel,
                                                       const FixtureModelElement& model)
{
    auto element = std::make_unique<PlayFixElement>(engine, elementId);
    std::uint32_t flags = model.flags;
    // The HSV mix writes hue, saturation and brightness: without all three it never runs.
    if ((flags & HsvMix) && !(model.parameters.count(25) && model.parameters.count(26) && model.parameters.count(27)))
        flags &= ~std::uint32_t(HsvMix);
    element->setFlags(flags);
    element->setHueTables(&fixtureModel.getHueTables());
    element->setMaxIntensity(static_cast<std::int32_t>(std::min<std::uint32_t>(fixture.getMaxIntensity(), 0x10000)));
    std::uint16_t curve = fixture.getDimmerCurve();
    if (curve >= Tarnel::MAX_DIMMERCURVE_OBJECTS) {
        // Only a crafted file names a curve beyond the table; play it linear
        // rather than stop at the first refresh.
        logMessage(LogCategory::Project, LogLevel::Normal,
                   "[playback] fixture element %d names dimmer curve %u, beyond the table; linear used\n", elementId, static_cast<unsigned>(curve));
        curve = 0;
    }
    for (const auto& [funcId, definition] : model.parameters) {
        std::unique_ptr<PlayParam> param;
        if (fixtureModel.hasHueEntry(funcId)) {
            // Emitters the hue table drives never invert.
            param = std::make_unique<HueTablePlayParam>(funcId, *element, &definition, curve);
            if (funcId < 32)
                element->m_hueEntries |= 1u << funcId;
        } else if (funcId == FunctionIntensity) {
            param = std::make_unique<IntensityPlayParam>(funcId, *element, &definition, curve);
        } else if (isOtherColour(funcId)) {
            param = std::make_unique<OtherColourPlayParam>(funcId, *element, &definition, curve, 0);
        } else {
            const bool invert = (funcId == FunctionPan && fixture.getInvertPan())
                                || (funcId == FunctionTilt && fixture.getInvertTilt());
            param = std::make_unique<PlayParam>(funcId, *element, &definition, curve, invert ? 1 : 0);
        }
        element->addParam(std::move(param));
    }
    if (fixture.getSwapPanTilt()) {
        PlayParam* pan = element->getParam(FunctionPan);
        PlayParam* tilt = element->getParam(FunctionTilt);
        if (pan && tilt) {
            pan->setSource(tilt);
            tilt->setSource(pan);
        }
    }
    return element;
}

std::int32_t PlayFixElement::scaleIntensity(std::int64_t value) const
{
    std::int64_t master = 0x10000;
    for (const GroupFader* fader : m_masters)
        master = (master * fader->current + 0x8000) >> 16;
    const std::int64_t scale = (std::int64_t(m_maxIntensity) * master + 0x8000) >> 16;
    const std::int64_t scaled = (value * scale + 0x8000) >> 16;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(scaled, INT32_MIN, INT32_MAX));
}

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
    m_intensityFading = false;
    m_hueLevelsValid = false;
    for (const auto& param : m_params)
        param->refresh(*this);
    if (m_flags & HueTableColour)
        return;
    if (m_flags & VirtualRgb) {
        if (!m_params.empty() && m_params.front()->getKind() == FunctionIntensity)
            m_params.front()->doVirtualRGB(*this);
        if (m_flags & WhiteMix)
            ColourMix::whiteFollowsIntensity(*this);
    } else if (m_flags & WhiteMix) {
        ColourMix::whiteMix(*this);
    }
    if (m_flags & AmberMix)
        ColourMix::amberMix(*this);
    if (m_flags & HsvMix)
        ColourMix::hsvMix(*this);
    else if (m_flags & ColourTemperatureMix)
        ColourMix::colourTemperatureMix(*this);
}

void PlayFixElement::removePlayback(PlaybackBase& playback)
{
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
