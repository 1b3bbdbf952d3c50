#include "models/vesko_universe_proxy_model.h"

#include "appengine/services/universe_name_cache.h"
#include "pellin_widgets/models/archive_object_model.h"

VeskoUniverseProxyModel::VeskoUniverseProxyModel(UniverseNameCache& names, QObject* parent)
    : QIdentityProxyModel(parent), m_names(names)
{
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &VeskoUniverseProxyModel::refreshNames);
    connect(&m_names, &UniverseNameCache::universeNameChanged, this, [this] {
        if (!m_refresh.isActive())
            m_refresh.start();
    });
}

VeskoUniverseProxyModel::~VeskoUniverseProxyModel() = default;

QVariant VeskoUniverseProxyModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // The other columns keep their own texts (the address, the number).
    if (role != Qt::ToolTipRole && (role != Qt::DisplayRole || index.column() != 0))
        return QIdentityProxyModel::data(index, role);
    const QVariant id = QIdentityProxyModel::data(index.siblingAtColumn(0), ArchiveObjectModel::ObjectIdRole);
    if (!id.isValid())
        return QIdentityProxyModel::data(index, role);
    const auto universeId = Archive::ObjectId(id.toUInt());
    return role == Qt::DisplayRole ? m_names.shortDescription(universeId) : m_names.description(universeId);
}

void VeskoUniverseProxyModel::refreshNames()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {});
}
