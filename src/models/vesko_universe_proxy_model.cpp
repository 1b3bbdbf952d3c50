#include "models/vesko_universe_proxy_model.h"

VeskoUniverseProxyModel::VeskoUniverseProxyModel(UniverseNameCache& names, QObject* parent)
    : QIdentityProxyModel(parent), m_names(names)
{
}

VeskoUniverseProxyModel::~VeskoUniverseProxyModel() = default;
