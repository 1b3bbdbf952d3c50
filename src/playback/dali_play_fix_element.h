#pragma once

// The engine's record of a fixture element patched to DALI: its values
// leave the engine as DALI commands, not channel values. It sends a DALI
// timeline element's values when a playback applies one, and re-sends its
// intensity when masters or the maximum intensity change the effective
// level, at most every 250 ms (DALI buses are slow), with the fade code of
// the fade still to run. Values that look elements give its parameters (the
// timeline's colour, white, effect and scene elements) leave as DALI
// commands too: each tick whose values changed sends them at once, so a
// fade reaches the bus as steps that the controller's queue paces to the
// bus's rate, and the values of a playback that leaves are sent once more.
// Live output switched on sends the values a look holds again: sent while it
// was off, they never left. So does a controller that takes live output anew
// (OutputLive::renewDaliOutput): the levels a look or a DALI element holds
// are sent again at the next tick.

#include "output/dali_element_output.h"
#include "playback/play_fix_element.h"

#include <cstdint>
#include <map>

class DaliPlayEl;

class DaliPlayFixElement : public PlayFixElement
{
public:
    static constexpr std::uint32_t ResendInterval = 250; // milliseconds

    DaliPlayFixElement(PlayContext& context, std::int32_t elementId, const FixtureModelElement& model,
                       Archive::ObjectId fixtureId);

    // Functions 5 and 6 get no parameter, nor 1 to 3 on a virtual-RGB
    // element; every other function a DALI parameter.
    static std::unique_ptr<DaliPlayFixElement> create(PlayContext& context, std::int32_t elementId,
                                                      const Fixture& fixture, const FixtureModel& fixtureModel,
                                                      const FixtureModelElement& model);

    void addDaliDevice(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint);
    void removeDaliDevice(std::int32_t interfaceId, std::uint8_t shortAddress, std::uint64_t patchPoint);

    // Sends the values (function -> 8-bit level) with the DALI fade code:
    // levels after masters, remembered for the re-send.
    void sendValues(const std::map<std::uint32_t, std::uint8_t>& values, std::uint8_t fadeCode);

    void refresh() override;

    const DaliElementOutput& getOutput() const { return m_output; }
    std::uint8_t getRequestedLevel() const { return m_requestedLevel; }
    std::uint8_t getSentLevel() const { return m_sentLevel; }

protected:
    std::unique_ptr<PlayParam> createParam(std::uint32_t funcId, const Parameter& definition,
                                           const Fixture& fixture) override;

private:
    void send(Dali::Command& command);
    // The tick's values of parameters a look element holds, sent when they
    // changed; true when it sent.
    bool sendLookValues(std::uint64_t now, bool renewed);
    // With no look holding a parameter, what its DALI element or, with none,
    // its home level plays, where the bus was last sent another value (a
    // DALI element ended, was killed with its playback or uncovered the one
    // below it); true when it sent.
    bool sendWhatDaliPlays(std::uint64_t now);
    // The level a DALI element holds, with the rest of its fade, when masters
    // changed it or the bus needs it again; true when it sent.
    bool resendLevel(std::uint64_t now, bool renewed);
    // The centiseconds the element's fade still runs.
    static std::int32_t restOfFade(const DaliPlayEl& holder);

    DaliElementOutput m_output;
    std::uint8_t m_requestedLevel = 0;
    std::uint8_t m_sentLevel = 0;
    std::uint64_t m_fadeEnd = 0;  // engine clock milliseconds
    std::uint64_t m_lastSend = 0; // engine clock milliseconds
    std::map<std::uint32_t, std::uint8_t> m_lookValues; // the look values last sent
    // What each function was last sent to the bus (the intensity after
    // masters); a function never sent is left to the roads above.
    std::map<std::uint32_t, std::uint8_t> m_busValues;
    int m_askedLevel = -1; // the intensity before masters the bus was last sent; -1 none
    bool m_lookHeld = false; // a look element held a parameter in the last tick
    bool m_liveOutput = false; // live output was on in the last tick
    bool m_daliSent = false; // a DALI element's values went out after the look's last
    std::uint64_t m_renewals = 0; // OutputLive::daliOutputRenewals() at the last tick
};
