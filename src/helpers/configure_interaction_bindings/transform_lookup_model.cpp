#include "helpers/configure_interaction_bindings/transform_lookup_model.h"

#include "archive/archive_error.h"
#include "helpers/configure_interaction_bindings/object_id_payload.h"

#include <QMimeData>

#include <algorithm>

TransformLookupModel::TransformLookupModel(QString mimeType, QObject* parent)
    : QAbstractListModel(parent)
    , m_mimeType(std::move(mimeType))
{
}

TransformLookupModel::~TransformLookupModel() = default;

void TransformLookupModel::setObjectIds(const std::vector<std::uint32_t>& ids)
{
    beginResetModel();
    m_ids = ids;
    endResetModel();
}

int TransformLookupModel::rowCount(const QModelIndex&) const
{
    return int(m_ids.size());
}

std::uint32_t TransformLookupModel::idAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || std::size_t(index.row()) >= m_ids.size())
        return std::uint32_t(Archive::INVALID_OBJECT);
    return m_ids[std::size_t(index.row())];
}

QVariant TransformLookupModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const std::uint32_t id = idAt(index);
    if (id == std::uint32_t(Archive::INVALID_OBJECT))
        return {};
    const QString name = objectName(id);
    return name.isEmpty() ? QVariant() : QVariant(name);
}

bool TransformLookupModel::acceptsObject(std::uint32_t id) const
{
    return id != std::uint32_t(Archive::INVALID_OBJECT) && !objectName(id).isEmpty() && (!m_filter || m_filter(id));
}

bool TransformLookupModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this || std::size_t(index.row()) >= m_ids.size())
        return false;
    bool ok = false;
    const uint id = value.toUInt(&ok);
    if (!ok)
        return false;
    m_ids[std::size_t(index.row())] = id;
    emit dataChanged(index, index);
    emit objectIdsChanged(m_ids);
    return true;
}

Qt::ItemFlags TransformLookupModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

QStringList TransformLookupModel::mimeTypes() const
{
    return {m_mimeType};
}

Qt::DropActions TransformLookupModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool TransformLookupModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                           const QModelIndex& parent) const
{
    // Onto an existing slot only: a drop between rows would add one.
    return data && action == Qt::CopyAction && row == -1 && parent.isValid() && parent.model() == this
           && std::size_t(parent.row()) < m_ids.size() && data->hasFormat(m_mimeType);
}

bool TransformLookupModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                        const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const std::optional<std::vector<std::uint32_t>> dropped = ObjectIdPayload::decode(data->data(m_mimeType));
    if (!dropped)
        return false;
    if (dropped->empty())
        return true;
    // A block larger than the table, or naming anything but objects of the
    // sink, cannot be placed.
    const std::size_t count = dropped->size();
    if (count > m_ids.size()
        || !std::all_of(dropped->begin(), dropped->end(), [this](std::uint32_t id) { return acceptsObject(id); }))
        return false;
    // The block ends no later than the last slot.
    const std::size_t first = std::min(std::size_t(parent.row()), m_ids.size() - count);
    std::copy(dropped->begin(), dropped->end(), m_ids.begin() + std::ptrdiff_t(first));
    emit dataChanged(index(int(first)), index(int(first + count - 1)));
    emit objectIdsChanged(m_ids);
    return true;
}
