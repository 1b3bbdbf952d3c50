#include "partner_integration/korv_configuration_manager.h"

KorvConfigurationManager::KorvConfigurationManager(QObject* parent)
    : QObject(parent)
{
}

KorvConfigurationManager::~KorvConfigurationManager() = default;
