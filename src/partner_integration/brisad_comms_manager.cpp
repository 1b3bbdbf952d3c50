#include "partner_integration/brisad_comms_manager.h"

BrisadCommsManager::BrisadCommsManager(QObject* parent)
    : QObject(parent)
{
}

BrisadCommsManager::~BrisadCommsManager() = default;

void BrisadCommsManager::setProcessors(const Korv::ProcessorMap& processors)
{
    m_processors = processors;
    emit processorsChanged(m_processors);
}
