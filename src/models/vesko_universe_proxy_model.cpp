#include "models/vesko_universe_proxy_model.h"

#include "appengine/services/universe_name_cache.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "models/vesko_universe_owner.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/action_text.h"

#include <QKeySequence>

namespace {

constexpr std::uint32_t NoObject = 0xFFFFFFFFu;

} // namespace

VeskoUniverseProxyModel::VeskoUniverseProxyModel(UniverseNameCache& names, QObject* parent)
    : QIdentityProxyModel(parent), m_names(names)
{
    VeskoUniverseOwner::registerMetaType();
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &VeskoUniverseProxyModel::refreshNames);
    connect(&m_names, &UniverseNameCache::universeNameChanged, this, [this] {
        if (!m_refresh.isActive())
            m_refresh.start();
    });
}

VeskoUniverseProxyModel::~VeskoUniverseProxyModel() = default;

VeskoUniverseOwner VeskoUniverseProxyModel::ownerAt(const QModelIndex& sourceIndex)
{
    const auto type = OutputProtocol(sourceIndex.data(UniverseModel::OutputTypeRole).toUInt());
    const std::uint32_t owner = sourceIndex.data(UniverseModel::OwnerRole).toUInt();
    switch (type) {
    case OutputProtocol::Dmx:
    case OutputProtocol::CorvaneBrevlox:
        return VeskoUniverseOwner::local();
    case OutputProtocol::ArtNet:
    case OutputProtocol::Sacn:
        return VeskoUniverseOwner::protocol(std::uint16_t(type));
    case OutputProtocol::Kinet:
        return VeskoUniverseOwner::powerSupply(owner);
    case OutputProtocol::JdzDmx:
        return VeskoUniverseOwner::remoteDevice(owner);
    case OutputProtocol::Dali:
        return owner == NoObject ? VeskoUniverseOwner::local() : VeskoUniverseOwner::remoteDevice(owner);
    default:
        return VeskoUniverseOwner::protocol(0);
    }
}

QVariant VeskoUniverseProxyModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == OwnerRole)
        return QVariant::fromValue(ownerAt(mapToSource(index.siblingAtColumn(0))));
    // The other columns keep their own texts (the address, the number).
    if (role != Qt::ToolTipRole && (role != Qt::DisplayRole || index.column() != 0))
        return QIdentityProxyModel::data(index, role);
    const QVariant id = QIdentityProxyModel::data(index.siblingAtColumn(0), ArchiveObjectModel::ObjectIdRole);
    if (!id.isValid())
        return QIdentityProxyModel::data(index, role);
    const auto universeId = Archive::ObjectId(id.toUInt());
    if (role == Qt::DisplayRole)
        return m_names.shortDescription(universeId);
    // A tool tip is rich text: a name with "<" must show as written.
    return toolTipWithShortcut(m_names.description(universeId).toHtmlEscaped(), QKeySequence(), QString());
}

void VeskoUniverseProxyModel::refreshNames()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {});
}
