#include "playback/dali_play_fix_element.h"

#include "model/core/dali_fade_time.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "output/live_output.h"
#include "playback/dali_play_el.h"
#include "playback/dali_play_param.h"
#include "playback/play_context.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"

#include <algorithm>

DaliPlayFixElement::DaliPlayFixElement(PlayContext& context, std::int32_t elementId, const FixtureModelElement& model,
                                       Archive::ObjectId fixtureId)
    : PlayFixElement(context, elementId)
    , m_output(model, fixtureId)
    , m_renewals(OutputLive::daliOutputRenewals())
{
}

std::unique_ptr<DaliPlayFixElement> DaliPlayFixElement::create(PlayContext& context, std::int32_t elementId,
                                                               const Fixture& fixture, const FixtureModel& fixtureModel,
                                                               const FixtureModelElement& model)
{
    auto element = std::make_unique<DaliPlayFixElement>(context, elementId, model, fixture.getObjectId());
    element->build(fixture, fixtureModel, model);
    return element;
}

std::unique_ptr<PlayParam> DaliPlayFixElement::createParam(std::uint32_t funcId, const Parameter& definition,
                                                           const Fixture& /*fixture*/)
{
    // DALI devices take no separate amber or white, and a virtual-RGB
    // element shows its colour on the intensity alone.
    if (funcId == 5 || funcId == 6 || ((getFlags() & VirtualRgb) && funcId >= 1 && funcId <= 3))
        return nullptr;
    return std::make_unique<DaliPlayParam>(funcId, *this, &definition, getDimmerCurveIndex());
}

void DaliPlayFixElement::addDaliDevice(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint)
{
    m_output.patchTarget(interfaceId, shortAddress, patchPoint);
}

void DaliPlayFixElement::removeDaliDevice(std::int32_t interfaceId, std::uint8_t shortAddress,
                                          std::uint64_t patchPoint)
{
    m_output.unpatchTarget(interfaceId, shortAddress, patchPoint);
}

void DaliPlayFixElement::send(Dali::Command& command)
{
    getContext().sendDaliCommand(command);
}

void DaliPlayFixElement::sendValues(const std::map<std::uint32_t, std::uint8_t>& values, std::uint8_t fadeCode)
{
    const std::uint64_t now = getContext().getPassMilliseconds();
    m_daliSent = true;
    DaliElementOutput::ValueSet set{values, fadeCode};
    for (Dali::Command& command : m_output.buildMacros(set)) {
        if (std::uint8_t* level = DaliElementOutput::levelByte(command)) {
            m_requestedLevel = *level;
            m_sentLevel = static_cast<std::uint8_t>(std::clamp(scaleIntensity(m_requestedLevel), 0, 255));
            *level = m_sentLevel;
            const std::uint8_t code = command.fadeTimeCode();
            m_fadeEnd = now + (code == 255 ? 0 : static_cast<std::uint64_t>(Dali::fadeTimeSeconds(code) * 1000));
        }
        send(command);
        m_lastSend = now;
    }
    for (const auto& [funcId, value] : values)
        m_busValues[funcId] = funcId == 0 ? m_sentLevel : value;
    if (const auto intensity = values.find(0); intensity != values.end())
        m_askedLevel = intensity->second;
}

std::int32_t DaliPlayFixElement::restOfFade(const DaliPlayEl& holder)
{
    if (!holder.getFade())
        return 0;
    return std::max<std::int32_t>(0, holder.getStart() + holder.getFade() - holder.getPlayback()->getPosition());
}

bool DaliPlayFixElement::sendLookValues(std::uint64_t now, bool renewed)
{
    const bool live = OutputLive::isLiveOutputOn();
    const bool takenAnew = live && (!m_liveOutput || renewed);
    if (takenAnew)
        m_lookValues.clear();
    m_liveOutput = live;
    bool lookHeld = false;
    // The DALI element under the look, when the look leaves: its level and
    // the rest of its fade (centiseconds) go to the bus again.
    const DaliPlayEl* daliHolder = nullptr;
    std::map<std::uint32_t, std::uint8_t> values;
    for (const auto& param : getParams()) {
        if (param->getLastOwner()) {
            if (const auto* dali = dynamic_cast<const DaliPlayEl*>(param->getSetter()))
                daliHolder = param->getKind() == 0 || !daliHolder ? dali : daliHolder;
            else
                lookHeld = true;
        }
        values[param->getKind()] = static_cast<std::uint8_t>(std::min<std::uint16_t>(param->getOutput(), 255));
    }
    // A playback whose look elements left: the bus follows what its
    // parameters play now, home or a DALI element below the look.
    const bool left = m_lookHeld && !lookHeld;
    m_lookHeld = lookHeld;
    // A controller that takes live output anew plays its own levels until
    // told the desktop's: with neither a look nor a DALI element holding
    // them, what the element plays (its home levels) goes out once, or the
    // bus would keep the controller's own while the desktop shows them off.
    const bool homeAnew = takenAnew && !lookHeld && !daliHolder;
    // A DALI element that began after the look's last send has put its own
    // level on the bus already.
    if (!homeAnew && ((!lookHeld && !left) || (left && daliHolder && m_daliSent))) {
        m_lookValues.clear();
        return false;
    }
    std::uint8_t fadeCode = 0;
    std::int32_t rest = 0;
    if (left && daliHolder) {
        rest = restOfFade(*daliHolder);
        if (const PlayParam* intensity = getParam(0); intensity && intensity->getSetter() == daliHolder && rest > 0)
            values[0] = static_cast<std::uint8_t>(std::clamp(scaleIntensity(daliHolder->getTargetLevel()), 0, 255));
        fadeCode = rest > 0 ? Dali::fadeTimeCode(static_cast<std::uint32_t>(rest)) : 0;
    }
    if (values == m_lookValues)
        return false;
    m_lookValues = values;
    if (left)
        m_lookValues.clear();
    // The intensity output is already through masters: the re-send below
    // compares against it.
    if (const PlayParam* intensity = getParam(0)) {
        m_requestedLevel = static_cast<std::uint8_t>(
            std::min<std::uint16_t>(rest > 0 ? daliHolder->getTargetLevel() : intensity->getLastValue(), 255));
        m_sentLevel = values[0];
    }
    m_fadeEnd = now + static_cast<std::uint64_t>(rest) * 10;
    m_daliSent = false;
    m_busValues = values;
    m_askedLevel = m_requestedLevel;
    DaliElementOutput::ValueSet set{values, fadeCode};
    for (Dali::Command& command : m_output.buildMacros(set))
        send(command);
    return true;
}

bool DaliPlayFixElement::sendWhatDaliPlays(std::uint64_t now)
{
    if (!OutputLive::isLiveOutputOn() || m_lookHeld)
        return false;
    std::map<std::uint32_t, std::uint8_t> changed;
    const DaliPlayEl* intensityHolder = nullptr;
    for (const auto& param : getParams()) {
        const std::uint32_t kind = param->getKind();
        const auto* holder = param->getLastOwner() ? dynamic_cast<const DaliPlayEl*>(param->getSetter()) : nullptr;
        if (param->getLastOwner() && !holder)
            return false; // a look holds it: its own road sends it
        std::uint8_t level = 0;
        bool differs = false;
        const auto sent = m_busValues.find(kind);
        if (holder && kind == 0) {
            // Another level asked for than the bus was sent; a change of the
            // masters alone is the paced re-send's.
            intensityHolder = holder;
            level = static_cast<std::uint8_t>(std::clamp(scaleIntensity(holder->getTargetLevel()), 0, 255));
            differs = m_askedLevel >= 0 && holder->getTargetLevel() != m_askedLevel;
        } else {
            level = holder ? holder->getTargetLevel()
                           : static_cast<std::uint8_t>(std::min<std::uint16_t>(param->getOutput(), 255));
            differs = sent != m_busValues.end() && sent->second != level;
        }
        if (differs)
            changed[kind] = level;
    }
    if (changed.empty())
        return false;
    // The DALI element holding the intensity now, with the rest of its fade
    // so that the ballast arrives when the desktop does.
    const std::int32_t rest = intensityHolder ? restOfFade(*intensityHolder) : 0;
    if (changed.count(0)) {
        m_requestedLevel = intensityHolder ? intensityHolder->getTargetLevel() : changed[0];
        m_askedLevel = m_requestedLevel;
        m_sentLevel = changed[0];
        m_fadeEnd = now + static_cast<std::uint64_t>(rest) * 10;
    }
    for (const auto& [kind, level] : changed)
        m_busValues[kind] = level;
    const std::uint8_t fadeCode = rest > 0 ? Dali::fadeTimeCode(static_cast<std::uint32_t>(rest)) : 0;
    DaliElementOutput::ValueSet set{changed, fadeCode};
    for (Dali::Command& command : m_output.buildMacros(set))
        send(command);
    return true;
}

bool DaliPlayFixElement::resendLevel(std::uint64_t now, bool renewed)
{
    const PlayParam* intensity = getParam(0);
    if (!intensity || !intensity->getLastOwner())
        return false;
    const auto level = static_cast<std::uint8_t>(std::clamp(scaleIntensity(m_requestedLevel), 0, 255));
    if (level == m_sentLevel && !renewed)
        return false;
    // The rest of the running fade, so that the device arrives when it would have.
    const std::uint64_t left = m_fadeEnd > now ? m_fadeEnd - now : 0;
    const std::uint8_t code = left ? Dali::fadeTimeCode(static_cast<std::uint32_t>(left / 10)) : 0;
    DaliElementOutput::ValueSet set{{{0u, level}}, code};
    for (Dali::Command& command : m_output.buildMacros(set))
        send(command);
    m_sentLevel = level;
    m_busValues[0] = level;
    m_askedLevel = m_requestedLevel;
    return true;
}

void DaliPlayFixElement::refresh()
{
    PlayFixElement::refresh();
    const std::uint64_t now = getContext().getPassMilliseconds();
    const std::uint64_t renewals = OutputLive::daliOutputRenewals();
    const bool renewed = renewals != m_renewals && OutputLive::isLiveOutputOn();
    m_renewals = renewals;
    if (sendLookValues(now, renewed) || sendWhatDaliPlays(now)) {
        m_lastSend = now;
        return;
    }
    if (!renewed && now < m_lastSend + ResendInterval)
        return;
    resendLevel(now, renewed);
    m_lastSend = now;
}
