#include "io_modules/iom_runtime_manager.h"

#include "io_modules/iom_refresh_event.h"
#include "pellin_core/thread_sanitizer.h"

IoMRuntimeManager::IoMRuntimeManager() = default;

IoMRuntimeManager::~IoMRuntimeManager() = default;

void IoMRuntimeManager::loadAll(const IoM::Configuration& configuration)
{
    {
        const std::lock_guard lock(m_configurationMutex);
        m_configuration = configuration;
    }
    m_state = Running;
}

void IoMRuntimeManager::setModulesFolder(const QString& folder)
{
    const std::lock_guard lock(m_configurationMutex);
    m_configuration.modulesFolder = folder;
}

QString IoMRuntimeManager::modulesFolder() const
{
    const std::lock_guard lock(m_configurationMutex);
    return m_configuration.modulesFolder;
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
