#include "pellin_widgets/models/archive_object_model.h"

#include "pellin_core/gui/model_utilities.h"

#include <QAbstractProxyModel>

#include <algorithm>

ArchiveObjectModel::ArchiveObjectModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

ArchiveObjectModel::~ArchiveObjectModel() = default;

// A row has no children: asked about one, a list answers no rows, or views
// and proxies would take every row for a parent of the whole list.
int ArchiveObjectModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int ArchiveObjectModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant ArchiveObjectModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.row() >= rowCount())
        return QVariant();
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    if (role == ObjectIdRole)
        return QVariant::fromValue<unsigned int>(entry.objectId);
    if (role == Qt::DisplayRole && index.column() == 0)
        return entry.text;
    return QVariant();
}

QVariant ArchiveObjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Name");
    return QVariant();
}

QHash<int, QByteArray> ArchiveObjectModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ObjectIdRole, QByteArrayLiteral("objectId"));
    return names;
}

int ArchiveObjectModel::rowOfObject(Archive::ObjectId objectId) const
{
    const auto& byId = m_entries.get<ById>();
    const auto found = byId.find(objectId);
    if (found == byId.end())
        return -1;
    return static_cast<int>(m_entries.project<0>(found) - m_entries.begin());
}

QModelIndex ArchiveObjectModel::indexOfObject(const QAbstractItemModel* model, Archive::ObjectId objectId)
{
    if (const auto* own = qobject_cast<const ArchiveObjectModel*>(model)) {
        const int row = own->rowOfObject(objectId);
        return row < 0 ? QModelIndex() : own->index(row, 0);
    }
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) {
        const QModelIndex source = indexOfObject(proxy->sourceModel(), objectId);
        return source.isValid() ? proxy->mapFromSource(source) : QModelIndex();
    }
    return QModelIndex();
}

int ArchiveObjectModel::proxyRowOfObject(const QAbstractProxyModel* proxy, Archive::ObjectId objectId)
{
    if (!proxy)
        return -1;
    const auto* source = qobject_cast<const ArchiveObjectModel*>(proxy->sourceModel());
    if (!source)
        return -1;
    const QModelIndex mapped = proxy->mapFromSource(source->index(source->rowOfObject(objectId), 0));
    return mapped.isValid() ? mapped.row() : -1;
}

const ArchiveObjectModel::Entry& ArchiveObjectModel::entryAt(int row) const
{
    return m_entries.at(static_cast<std::size_t>(row));
}

void ArchiveObjectModel::removeRows(const Pellin::Bitvector& rows)
{
    Pellin::removeModelRows(rows, [this](unsigned first, unsigned last) {
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + last + 1);
        endRemoveRows();
    });
}

void ArchiveObjectModel::appendEntries(std::vector<Entry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.objectId < b.objectId; });
    // Announcing a row the container then refuses (an id it holds, or one
    // given twice) would leave views one row ahead of the model.
    const auto& byId = m_entries.get<ById>();
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.objectId == b.objectId; }),
                  entries.end());
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&byId](const Entry& entry) { return byId.count(entry.objectId) != 0; }),
                  entries.end());
    if (entries.empty())
        return;
    const int count = rowCount();
    beginInsertRows(QModelIndex(), count, count + static_cast<int>(entries.size()) - 1);
    for (Entry& entry : entries)
        m_entries.push_back(std::move(entry));
    endInsertRows();
}

void ArchiveObjectModel::clear()
{
    if (m_entries.empty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void ArchiveObjectModel::resetEntries(std::vector<Entry> entries)
{
    beginResetModel();
    m_entries.clear();
    for (Entry& entry : entries)
        m_entries.push_back(std::move(entry));
    endResetModel();
}

bool ArchiveObjectModel::replaceEntry(Archive::ObjectId objectId, const QString& text,
                                      const Archive::PointerBase& object)
{
    auto& byId = m_entries.get<ById>();
    const auto found = byId.find(objectId);
    if (found == byId.end())
        return false;
    byId.modify(found, [&](Entry& entry) {
        entry.text = text;
        entry.object = object;
    });
    return true;
}

void ArchiveObjectModel::announceRow(int row)
{
    if (row < 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {});
}

void ArchiveObjectModel::announceRows(const Pellin::Bitvector& rows, const QList<int>& roles)
{
    Pellin::forModelIndexes(
        *this, rows, 0, columnCount() - 1,
        [this, &roles](const QModelIndex& first, const QModelIndex& last) { emit dataChanged(first, last, roles); });
}

void ArchiveObjectModel::emitRoleChanged(int role)
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {role});
}

void ArchiveObjectModel::applyArrayChange(const Archive::ArrayChangeSignal& signal, const TextFunction& text,
                                      const ChangeFilter& filter)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    Pellin::Bitvector changed(static_cast<std::size_t>(rowCount()));
    Pellin::Bitvector gone(static_cast<std::size_t>(rowCount()));
    std::vector<Entry> added;
    for (const Archive::ArrayObjectChange& change : *changes) {
        if (!change.after.holdsObject()) {
            const int row = rowOfObject(change.objectId);
            if (row >= 0)
                gone.set(static_cast<std::size_t>(row));
        } else if (!change.before.holdsObject()) {
            // An id shown already (a model filled after the commit) keeps its row.
            if (rowOfObject(change.objectId) < 0)
                added.push_back(Entry{change.objectId, text(change.objectId), change.after});
        } else if (replaceEntry(change.objectId, text(change.objectId), change.after)) {
            if (!filter || filter(change.before, change.after))
                changed.set(static_cast<std::size_t>(rowOfObject(change.objectId)));
        }
    }
    announceRows(changed);
    removeRows(gone);
    appendEntries(std::move(added));
}
