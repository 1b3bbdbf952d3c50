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
    // The bus model's rows and the ballasts that did not answer, merged by
    // short address. One address is one row: a missing one whose address a
    // ballast answers at now is told by that ballast's mark, never as a
    // second row of the same address.
    m_rows.clear();
    const std::vector<DaliBallastLedger::Missing> missing = m_source ? m_engine.silentBallasts()
                                                                      : std::vector<DaliBallastLedger::Missing>();
    const int listed = m_source ? m_source->rowCount() : 0;
    std::size_t next = 0;
    for (int row = 0; row < listed; ++row) {
        const int address = m_source->addressAt(row);
        for (; next < missing.size() && missing[next].address < address; ++next)
            m_rows.push_back({-1, missing[next], m_engine.silentText(missing[next])});
        while (next < missing.size() && missing[next].address == address)
            ++next;
        m_rows.push_back({row, {}, {}});
    }
    for (; next < missing.size(); ++next)
        m_rows.push_back({-1, missing[next], m_engine.silentText(missing[next])});
    endResetModel();
}

int DiscoveredDaliBallastRows::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_rows.size()) + m_unaddressed;
}

QString DiscoveredDaliBallastRows::described(const QString& words, int address) const
{
    // What the row is, then which fixture its short address drives now: the
    // card's word alone does not say whether the ballast is patched.
    const QString patch = m_engine.patchedText(address);
    if (words.isEmpty())
        return patch;
    return words + (words.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + patch;
}

QVariant DiscoveredDaliBallastRows::unaddressedData(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return tr("No short address");
    case MarkRole:
        return m_unaddressedMark.brief;
    case Qt::ToolTipRole:
        return m_unaddressedMark.words;
    case Qt::AccessibleDescriptionRole:
        return described(m_unaddressedMark.words, -1);
    case DaliBallastModel::ClashRole:
        return false;
    default:
        return {};
    }
}

QVariant DiscoveredDaliBallastRows::missingData(const Row& row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(row.missing.address + 1);
    case MarkRole:
        // Short enough for the room beside the address; the tip and the
        // result beside the list name the fixture.
        return tr("Did not answer");
    case Qt::ToolTipRole:
        return row.words;
    case Qt::AccessibleDescriptionRole:
        return described(row.words, row.missing.address);
    case DaliBallastModel::ClashRole:
        return false;
    case MissingRole:
        return true;
    default:
        return {};
    }
}

QVariant DiscoveredDaliBallastRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0)
        return {};
    if (index.row() >= int(m_rows.size()))
        return index.row() < rowCount() ? unaddressedData(role) : QVariant();
    const Row& row = m_rows[std::size_t(index.row())];
    if (row.sourceRow < 0)
        return missingData(row, role);
    const int address = m_source->addressAt(row.sourceRow);
    if (role == Qt::AccessibleDescriptionRole)
        return described(data(index, Qt::ToolTipRole).toString(), address);
    if (role == Qt::ToolTipRole && m_source->data(m_source->index(row.sourceRow, 0), DaliBallastModel::ClashRole).toBool())
        return tr("More than one ballast answers at this address. Click it to resolve the clash.");
    if (role == MarkRole || role == Qt::ToolTipRole) {
        if (address < 0 || address >= int(m_marks.size()))
            return QString();
        const DaliDiscoveryHelperEngine::BallastMark& mark = m_marks[std::size_t(address)];
        return role == MarkRole ? mark.brief : mark.words;
    }
    return m_source->data(m_source->index(row.sourceRow, 0), role);
}
