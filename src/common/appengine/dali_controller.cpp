#include "common/appengine/dali_controller.h"

#include "archive/change_signals.h"

DaliController::DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent)
    : QObject(parent), m_nodes(nodes), m_patchCache(patchCache)
{
}

DaliController::~DaliController() = default;

void DaliController::onControllerChanged(const Archive::ObjectChangeSignal&)
{
}

void DaliController::onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal&)
{
}
