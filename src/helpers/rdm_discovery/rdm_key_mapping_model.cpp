/*
 * Reduces discovered devices to one row per RDM key and ties each row to a fixture mode.
 * setDevices() rebuilds the rows and looks each key up in the library; setType(), also reached
 * through setData(), replaces the type of one row later. The patch point is derived from the type
 * and is set together with it in both places. Views follow through the usual model signals, while
 * unknownTypeCountChanged() tells of changes in what is matched.
 */
#include "helpers/rdm_discovery/rdm_key_mapping_model.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_roles.h"
#include "model/programming/fixture_model.h"

#include <algorithm>

RdmKeyMappingModel::RdmKeyMappingModel(const FixtureLibrary& library, QObject* parent)
    : QAbstractListModel(parent), m_library(library)
{
}

RdmKey RdmKeyMappingModel::keyOf(const Rdm::DeviceInfo& device)
{
    RdmKey key;
    key.manufacturerId = device.device.manufacturer();
    key.modelId = device.deviceModel;
    key.personality = device.personality;
    return key;
}

void RdmKeyMappingModel::setDevices(const std::vector<Rdm::DeviceInfo>& devices,
                                    const std::function<std::int32_t(const Rdm::DeviceId&)>& fixtureOf)
{
    // Taken before the rows are cleared, to compare with the state after the rebuild.
    const bool hadUnknown = hasUnknownTypes();
    beginResetModel();
    m_rows.clear();
    for (const Rdm::DeviceInfo& device : devices) {
        // A fixture id of 0 or more means the device is already patched and needs no type. With an
        // empty look-up function every device is kept.
        if (fixtureOf && fixtureOf(device.device) >= 0)
            continue;
        Row row;
        row.key = keyOf(device);
        row.deviceFootprint = device.footprint;
        m_rows.push_back(row);
    }
    // Sorting brings equal keys together, which unique() needs. Being stable, it keeps the first
    // listed device of each key, whose footprint the row then carries: B with 10, A with 4, B with
    // 12 become A with 4, B with 10.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.key == b.key; }),
                 m_rows.end());
    // Done after the duplicates are gone, so the library is asked once per key. Types set earlier
    // through setType() are not carried over.
    for (Row& row : m_rows) {
        row.type = m_library.getFixtureModelSpecWithRdmKey(row.key).key;
        row.patchPoint = patchPointOf(row.type);
    }
    endResetModel();
    if (hadUnknown != hasUnknownTypes())
        emit unknownTypeCountChanged();
}

bool RdmKeyMappingModel::hasUnknownTypes() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return !row.isMatched(); });
}

// Callers must test the returned type, not the number: an unmatched key gives 0, while a matched
// mode without a single patch point gives NoPatchPoint.
std::pair<FixtureModelKey, std::uint64_t> RdmKeyMappingModel::typeOf(const RdmKey& key) const
{
    for (const Row& row : m_rows)
        if (row.key == key && row.isMatched())
            return {row.type, row.patchPoint};
    return {FixtureModelKey(), 0};
}

std::uint64_t RdmKeyMappingModel::patchPointOf(const FixtureModelKey& type) const
{
    const FixtureModel* definition = type.isValid() ? m_library.findDefinition(type) : nullptr;
    // A mode with two patch map entries gives NoPatchPoint just like an unknown one, since no
    // single point could be named.
    if (!definition || definition->getPatchMap().size() != 1)
        return NoPatchPoint;
    return definition->getPatchMap().front().first;
}

bool RdmKeyMappingModel::setType(const RdmKey& key, const FixtureModelKey& type)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        // Keys are unique after setDevices(), so the first hit is the only one. The key itself
        // does not change, so the rows stay in order.
        if (!(row.key == key))
            continue;
        const bool wasMatched = row.isMatched();
        row.type = type;
        row.patchPoint = patchPointOf(type);
        const QModelIndex changed = index(int(i));
        emit dataChanged(changed, changed);
        if (wasMatched != row.isMatched())
            emit unknownTypeCountChanged();
        return true;
    }
    return false;
}

int RdmKeyMappingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RdmKeyMappingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case RdmKeyRole:
        return QVariant::fromValue(row.key);
    case FixtureModelKeyRole:
        return QVariant::fromValue(row.type);
    case DeviceFootprintRole:
        return uint(row.deviceFootprint);
    default:
        return QVariant();
    }
}

bool RdmKeyMappingModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    // The role is not looked at: any value that converts to a FixtureModelKey sets the row's type.
    if (!index.isValid() || index.row() >= rowCount() || !value.canConvert<FixtureModelKey>())
        return false;
    return setType(m_rows[static_cast<std::size_t>(index.row())].key, value.value<FixtureModelKey>());
}
