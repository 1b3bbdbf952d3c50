#include "appengine/simulation/project_simulator_strategy.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "playback/playback_api.h"

#include <QStateMachine>

namespace {

// The engine's clock rates are 16.16 fixed point.
constexpr std::uint32_t UnitRate = 0x10000;

} // namespace

ProjectSimulatorStrategy::ProjectSimulatorStrategy(PlaybackEngine& playback, SimulatedAbsoluteTime& clock,
                                                   QStateMachine* modes)
    : m_playback(playback), m_clock(clock), m_modes(modes)
{
}

ProjectSimulatorStrategy::~ProjectSimulatorStrategy() = default;

void ProjectSimulatorStrategy::start(bool restoring)
{
    if (m_modes)
        m_modes->postEvent(new ActivateProjectSimulationEvent);
    PlaybackAPI::resumeTicks(m_playback);
    PlaybackAPI::waitForCommands(m_playback);
    if (!restoring)
        PlaybackAPI::resetSimulation(m_playback);
    followClock();
}

void ProjectSimulatorStrategy::resume()
{
    followClock();
    PlaybackAPI::setClockPaused(m_playback, false);
}

void ProjectSimulatorStrategy::pause()
{
    unfollowClock();
    PlaybackAPI::setClockRate(m_playback, UnitRate);
    PlaybackAPI::setClockPaused(m_playback, true);
    m_clock.stop();
}

void ProjectSimulatorStrategy::stop(bool reset)
{
    unfollowClock();
    PlaybackAPI::setClockRate(m_playback, UnitRate);
    PlaybackAPI::suspendTicks(m_playback);
    if (reset)
        PlaybackAPI::resetPlayback(m_playback, true);
    m_clock.stop();
    m_lastTime = QDateTime();
    m_nextMinute = QDateTime();
    if (m_modes)
        m_modes->postEvent(new DeactivateProjectSimulationEvent);
}

void ProjectSimulatorStrategy::abandon()
{
    unfollowClock();
    m_clock.stop();
    m_lastTime = QDateTime();
    m_nextMinute = QDateTime();
}

void ProjectSimulatorStrategy::jumpBy(std::int64_t milliseconds)
{
    // "Forward 10 seconds" moves ten simulated seconds per unit of rate.
    const std::int64_t scaled = milliseconds * m_clock.rate();
    PlaybackAPI::shiftClock(m_playback, -1, std::int32_t(scaled / 10));
    m_clock.setDateTime(m_clock.currentDateTime().addMSecs(scaled));
}

void ProjectSimulatorStrategy::seek(std::int64_t milliseconds)
{
    PlaybackAPI::shiftClock(m_playback, -1, std::int32_t((milliseconds - position()) / 10));
}

std::int64_t ProjectSimulatorStrategy::position()
{
    return PlaybackAPI::getEngineTime(m_playback) * 10;
}

void ProjectSimulatorStrategy::followClock()
{
    timeStep(m_clock.currentDateTime());
    unfollowClock();
    connect(&m_clock, &SimulatedAbsoluteTime::timeChanged, this, &ProjectSimulatorStrategy::timeStep);
    connect(&m_clock, &SimulatedAbsoluteTime::rateChanged, this,
            [this](int rate) { PlaybackAPI::setClockRate(m_playback, std::uint32_t(rate) * UnitRate); });
    PlaybackAPI::setClockRate(m_playback, std::uint32_t(m_clock.rate()) * UnitRate);
    m_clock.start();
}

void ProjectSimulatorStrategy::unfollowClock()
{
    disconnect(&m_clock, nullptr, this, nullptr);
}

void ProjectSimulatorStrategy::timeStep(const QDateTime& time)
{
    // An invalid mark is earlier than any time: the first step after a
    // start or a stop always reaches the engine.
    const bool backwards = m_lastTime.isValid() && time < m_lastTime;
    if (backwards || !m_nextMinute.isValid() || time >= m_nextMinute) {
        PlaybackAPI::setSimulatedDateTime(m_playback, time);
        const QTime clock = time.time();
        m_nextMinute = time.addMSecs(60000 - 1000 * clock.second() - clock.msec());
    }
    m_lastTime = time;
}
