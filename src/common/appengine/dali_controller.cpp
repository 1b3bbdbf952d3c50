#include "common/appengine/dali_controller.h"

DaliController::DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent)
    : QObject(parent), m_nodes(nodes), m_patchCache(patchCache)
{
}

DaliController::~DaliController() = default;
