/*
 * Keeps one configuration index and emits configurationChanged() when a set or a swap really
 * changes it, judged by the index's own equality.
 */
#include "partner_integration/korv_configuration_manager.h"

#include <utility>

KorvConfigurationManager::KorvConfigurationManager(QObject* parent)
    : QObject(parent)
{
}

KorvConfigurationManager::~KorvConfigurationManager() = default;

void KorvConfigurationManager::setConfiguration(KorvIntegration::Configuration configuration)
{
    if (configuration == m_configuration)
        return;
    m_configuration = std::move(configuration);
    emit configurationChanged();
}

void KorvConfigurationManager::swapConfiguration(KorvIntegration::Configuration& configuration)
{
    m_configuration.swap(configuration);
    // After the swap the caller's object holds the previous index, so this compares old with new.
    if (!(configuration == m_configuration))
        emit configurationChanged();
}

void KorvConfigurationManager::clear()
{
    m_configuration = KorvIntegration::Configuration();
}
