#include "helpers/dali_discovery/discovered_dali_ballast_rows.h"

#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"

#include <algorithm>

namespace {

// A controller reports at most as many ballasts without an address as a bus
// may hold; a larger count from outside is not listed row by row.
constexpr int MostUnaddressedRows = 64;

} // namespace

DiscoveredDaliBallastRows::DiscoveredDaliBallastRows(const DaliDiscoveryHelperEngine& engine, QObject* parent)
    : QAbstractListModel(parent)
    , m_engine(engine)
{
    // The engine follows the ballasts found before it tells its models.
    connect(&engine, &DaliDiscoveryHelperEngine::assignedTypesChanged, this, &DiscoveredDaliBallastRows::refresh);
    connect(&engine.device(), &AbstractDaliDiscoveryDeviceInterface::resultChanged, this,
            &DiscoveredDaliBallastRows::refresh);
}

void DiscoveredDaliBallastRows::setSourceModel(DaliBallastModel* model)
{
    disconnect(m_sourceReset);
    m_source = model;
    if (model)
        m_sourceReset = connect(model, &QAbstractItemModel::modelReset, this, &DiscoveredDaliBallastRows::refresh);
    refresh();
}

void DiscoveredDaliBallastRows::refresh()
{
    beginResetModel();
    m_marks = m_engine.ballastMarks();
    m_unaddressed = std::clamp(m_engine.unaddressedCount(), 0, MostUnaddressedRows);
    m_unaddressedMark = m_engine.unaddressedMark();
    endResetModel();
}

int DiscoveredDaliBallastRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return (m_source ? m_source->rowCount() : 0) + m_unaddressed;
}

QVariant DiscoveredDaliBallastRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int listed = m_source ? m_source->rowCount() : 0;
    if (index.row() >= listed) {
        switch (role) {
        case Qt::DisplayRole:
            return tr("No short address");
        case MarkRole:
            return m_unaddressedMark.brief;
        case Qt::ToolTipRole:
            return m_unaddressedMark.words;
        case DaliBallastModel::ClashRole:
            return false;
        default:
            return {};
        }
    }
    const int address = m_source->addressAt(index.row());
    if (role == MarkRole || role == Qt::ToolTipRole) {
        if (address < 0 || address >= int(m_marks.size()))
            return QString();
        const DaliDiscoveryHelperEngine::BallastMark& mark = m_marks[std::size_t(address)];
        return role == MarkRole ? mark.brief : mark.words;
    }
    return m_source->data(m_source->index(index.row(), 0), role);
}
