#include "io_modules/iom_runtime_manager.h"

#include "io_modules/iom_refresh_event.h"
#include "pellin_core/thread_sanitizer.h"

IoMRuntimeManager::IoMRuntimeManager() = default;

IoMRuntimeManager::~IoMRuntimeManager() = default;

void IoMRuntimeManager::loadAll(const IoM::Configuration& configuration)
{
    m_configuration = configuration;
    m_state = Running;
}

void IoMRuntimeManager::tick(std::int64_t engineTime)
{
    m_engineTime = engineTime;
    ++m_ticks;
}

bool IoMRuntimeManager::event(QEvent* event)
{
    Pellin::threadSanitizerAcquire(event);
    if (event->type() == IoMRefreshEvent::type()) {
        auto* refresh = static_cast<IoMRefreshEvent*>(event);
        tick(refresh->getEngineTime());
        refresh->getPromise().set_value();
        return true;
    }
    return QObject::event(event);
}
