#include "partner_integration/brisad_comms_manager.h"

BrisadCommsManager::BrisadCommsManager(QObject* parent)
    : QObject(parent)
{
}

BrisadCommsManager::~BrisadCommsManager() = default;
