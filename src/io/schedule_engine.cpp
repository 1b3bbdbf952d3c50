#include "io/schedule_engine.h"

#include "interactions/interaction_binding_runtime.h"
#include "interactions/suppress_schedule_sink.h"
#include "interactions/suppress_schedule_source.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"
#include "playback/schedule_suppressed_change_event.h"

#include <QCoreApplication>
#include <QTimeZone>

ScheduleEngine::ScheduleEngine(TagEngine& tags, AstronomicalEventCalculator& calculator,
                               InteractionBindingRuntime& interactions, std::function<std::int64_t()> now)
    : m_tags(tags)
    , m_calculator(calculator)
    , m_interactions(interactions)
    , m_now(std::move(now))
{
}

ScheduleEngine::~ScheduleEngine() = default;

void ScheduleEngine::activate()
{
    if (m_suppressSource)
        return;
    m_suppressSource = std::make_shared<SuppressScheduleSource>();
    m_suppressSink = std::make_shared<SuppressScheduleSink>(*this, m_now);
    m_interactions.registerSource(m_suppressSource);
    m_interactions.registerSink(m_suppressSink);
}

void ScheduleEngine::deactivate()
{
    m_lastTime = QDateTime();
    m_suppressed = false;
    if (m_suppressSource) {
        m_interactions.unregisterSource(m_suppressSource);
        m_interactions.unregisterSink(m_suppressSink);
        m_suppressSource.reset();
        m_suppressSink.reset();
    }
}

void ScheduleEngine::reset()
{
    m_lastTime = QDateTime();
}

void ScheduleEngine::update(const QDate& date, const QTime& time, std::int64_t /*stamp*/)
{
    // While suppressed the schedule time still moves, so that resuming
    // catches up exactly to it.
    m_lastTime = QDateTime(date, time, QTimeZone::utc());
}

void ScheduleEngine::setLocalDateTime(const QDate& /*date*/, const QTime& /*time*/)
{
}

void ScheduleEngine::setSuppressed(bool suppressed, std::int64_t /*stamp*/)
{
    if (suppressed == m_suppressed)
        return;
    m_suppressed = suppressed;
    if (m_suppressSource)
        m_suppressSource->updateValue(suppressed);
    logMessage(LogCategory::Trigger, LogLevel::Normal, suppressed ? "Schedule is off\n" : "Schedule is on\n");
    if (QCoreApplication* application = QCoreApplication::instance()) {
        auto* event = new PlaybackAPI::ScheduleSuppressedChangeEvent(suppressed);
        Pellin::threadSanitizerRelease(event);
        QCoreApplication::postEvent(application, event);
    }
}

void ScheduleEngine::processSceneChanges(const Archive::ArrayChangeSet& /*changes*/)
{
}

void ScheduleEngine::processSpaceChanges(const Archive::ArrayChangeSet& /*changes*/)
{
}

void ScheduleEngine::processTagSetChanges(const Archive::ArrayChangeSet& /*changes*/)
{
}

int ScheduleEngine::processScheduleChanges(std::int64_t /*stamp*/)
{
    logMessage(LogCategory::Trigger, LogLevel::Normal, "[schedule] Process schedule archive changes\n");
    return 0;
}

void ScheduleEngine::processProjectPropertiesChanges(std::int64_t /*stamp*/)
{
}
