#include "appengine/simulation/project_simulator_strategy.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/services/activate_project_simulation_event.h"
#include "appengine/services/deactivate_project_simulation_event.h"
#include "appengine/simulation/simulator_engine.h"

#include <QStateMachine>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The engine's clock rates are 16.16 fixed point.
constexpr std::uint32_t UnitRate = 0x10000;

// The engine moves time in 32-bit hundredths of a second.
std::int32_t centiseconds(std::int64_t milliseconds)
{
    const std::int64_t hundredths = milliseconds / 10;
    return std::int32_t(std::clamp<std::int64_t>(hundredths, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

ProjectSimulatorStrategy::ProjectSimulatorStrategy(SimulatorEngine& engine, SimulatedAbsoluteTime& clock,
                                                   QStateMachine* modes)
    : m_engine(engine), m_clock(clock), m_modes(modes)
{
}

ProjectSimulatorStrategy::~ProjectSimulatorStrategy() = default;

void ProjectSimulatorStrategy::start(bool restoring)
{
    if (m_modes)
        m_modes->postEvent(new ActivateProjectSimulationEvent);
    // The engine's elements still hold what the run before left (an
    // interrupted run keeps its look): a frame computed from it would send
    // its DALI levels to the bus, as those go out while the frame is
    // computed. The restart comes first, so the first frame is the start.
    const bool reset = std::exchange(m_resetOnRestore, false);
    if (!restoring || reset)
        m_engine.resetSimulation();
    m_engine.startEngineClock();
    m_engine.waitForCommands();
    followClock();
}

void ProjectSimulatorStrategy::resume()
{
    followClock();
    m_engine.setTimePaused(false);
}

void ProjectSimulatorStrategy::pause()
{
    unfollowClock();
    m_engine.setTimeRate(UnitRate);
    m_engine.setTimePaused(true);
    m_clock.stop();
}

void ProjectSimulatorStrategy::stop(bool reset)
{
    unfollowClock();
    m_engine.setTimeRate(UnitRate);
    m_engine.stopEngineClock();
    if (reset)
        m_engine.releaseAll(true);
    // Stopped for good (not interrupted), the next Play starts at the time
    // the user set, or now: not at the time this run had reached.
    if (reset)
        m_clock.rewind();
    else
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
    m_engine.jumpTime(-1, centiseconds(scaled));
    m_clock.moveTo(m_clock.currentDateTime().addMSecs(scaled));
}

void ProjectSimulatorStrategy::seek(std::int64_t milliseconds)
{
    m_engine.jumpTime(-1, centiseconds(std::max<std::int64_t>(0, milliseconds) - position()));
}

std::int64_t ProjectSimulatorStrategy::position()
{
    return m_engine.engineTime() * 10;
}

void ProjectSimulatorStrategy::followClock()
{
    // Started first: a clock nobody set takes up the site's time of this
    // moment, and that is the time the engine must hear first. No tick can
    // come between (one thread).
    m_clock.start();
    timeStep(m_clock.currentDateTime());
    unfollowClock();
    connect(&m_clock, &SimulatedAbsoluteTime::timeChanged, this, &ProjectSimulatorStrategy::timeStep);
    connect(&m_clock, &SimulatedAbsoluteTime::rateChanged, this,
            [this](int rate) { m_engine.setTimeRate(std::uint32_t(rate) * UnitRate); });
    m_engine.setTimeRate(std::uint32_t(m_clock.rate()) * UnitRate);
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
        m_engine.setSimulatedDateTime(time);
        const QTime clock = time.time();
        m_nextMinute = time.addMSecs(60000 - 1000 * clock.second() - clock.msec());
    }
    m_lastTime = time;
}
