/*
 * Shows one part of an ordered subset as a flat list: the chosen ids in their order, or the
 * candidates not chosen. m_ids is a copy of that part; a change of membership is written to the
 * subset, whose signals bring it back through refresh. A drag within the chosen part ends in
 * moveRows instead, which reorders m_ids and the subset together, so that views see a row move and
 * not a model reset.
 */
#include "style/object_id_subset_model.h"

#include "io/name_lookup.h"
#include "io/ordered_subset_of_object_ids.h"

#include <QDataStream>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QString IdsMimeType = QStringLiteral("application/x-object-id-subset-row");

} // namespace

ObjectIdSubsetModel::ObjectIdSubsetModel(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, Part part,
                                         QObject* parent)
    : QAbstractListModel(parent)
    , m_subset(subset)
    , m_nameLookup(nameLookup)
    , m_part(part)
{
    if (!m_subset)
        return;
    connect(m_subset, &OrderedSubsetOfObjectIds::reset, this, [this] { refresh(true); });
    connect(m_subset, &OrderedSubsetOfObjectIds::subsetChanged, this, [this] { refresh(false); });
    // moveRows reports its own change; a reset from here would fall between its beginMoveRows and
    // endMoveRows.
    connect(m_subset, &OrderedSubsetOfObjectIds::subsetOrderChanged, this, [this] {
        if (!m_moving)
            refresh(false);
    });
    m_ids = currentIds();
}

ObjectIdSubsetModel::~ObjectIdSubsetModel() = default;

std::vector<std::uint32_t> ObjectIdSubsetModel::currentIds() const
{
    if (!m_subset)
        return {};
    if (m_part == Included)
        return m_subset->subset();
    // The chosen ids are sorted in a copy for the binary search, while the result keeps the
    // candidates' order.
    std::vector<std::uint32_t> chosen = m_subset->subset();
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : m_subset->candidates())
        if (!std::binary_search(chosen.begin(), chosen.end(), id))
            ids.push_back(id);
    return ids;
}

void ObjectIdSubsetModel::refresh(bool force)
{
    std::vector<std::uint32_t> ids = currentIds();
    // An unchanged list is not reset, which would cost views their selection and current row;
    // force resets all the same, so that the rows are read again.
    if (!force && ids == m_ids)
        return;
    beginResetModel();
    m_ids = std::move(ids);
    endResetModel();
}

int ObjectIdSubsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

QVariant ObjectIdSubsetModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::uint32_t id = m_ids[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return m_nameLookup ? m_nameLookup->lookup(id) : QString();
    case ObjectIdRole:
        return QVariant::fromValue(id);
    case IncludedRole:
        return m_part == Included;
    default:
        return {};
    }
}

bool ObjectIdSubsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != IncludedRole || !m_subset
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // m_ids is left alone here; the row leaves or joins a list when the subset signals the change
    // and refresh runs.
    m_subset->setInSubset(m_ids[std::size_t(index.row())], value.toBool());
    return true;
}

Qt::ItemFlags ObjectIdSubsetModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the list itself. In the chosen part it accepts drops while the
    // cards do not, so a view places a drop between two rows or at the end.
    if (!index.isValid())
        return m_part == Included ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_part == Included)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions ObjectIdSubsetModel::supportedDragActions() const
{
    return m_part == Included ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions ObjectIdSubsetModel::supportedDropActions() const
{
    return m_part == Included ? Qt::MoveAction : Qt::IgnoreAction;
}

QStringList ObjectIdSubsetModel::mimeTypes() const
{
    return {IdsMimeType};
}

QMimeData* ObjectIdSubsetModel::mimeData(const QModelIndexList& indexes) const
{
    // A drag carries exactly one row of the chosen part; anything else gives no data.
    if (m_part != Included || indexes.size() != 1
        || !checkIndex(indexes.front(), CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return nullptr;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(m_ids[std::size_t(indexes.front().row())]);
    auto* data = new QMimeData;
    data->setData(IdsMimeType, bytes);
    return data;
}

int ObjectIdSubsetModel::droppedRow(const QMimeData* data, Qt::DropAction action) const
{
    if (m_part != Included || action != Qt::MoveAction || !data || !data->hasFormat(IdsMimeType))
        return -1;
    QDataStream stream(data->data(IdsMimeType));
    quint32 id = 0;
    stream >> id;
    // The data must hold exactly one quint32: fewer than 4 bytes fail the status check, more leave
    // the stream short of its end.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return -1;
    // The drag carries the id, not its row, so the row is found where it stands now; an id no
    // longer in the list gives -1.
    const auto at = std::find(m_ids.begin(), m_ids.end(), id);
    return at == m_ids.end() ? -1 : int(at - m_ids.begin());
}

bool ObjectIdSubsetModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                          const QModelIndex&) const
{
    return droppedRow(data, action) >= 0;
}

bool ObjectIdSubsetModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                       const QModelIndex& parent)
{
    const int from = droppedRow(data, action);
    if (from < 0)
        return false;
    // Dropped on a card: before it; between cards: at the gap; below them: at the end.
    const int to = parent.isValid() ? parent.row() : (row < 0 ? rowCount() : row);
    return moveRows(QModelIndex(), from, 1, QModelIndex(), to);
}

bool ObjectIdSubsetModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                   const QModelIndex& destinationParent, int destinationChild)
{
    const int rows = rowCount();
    if (m_part != Included || !m_subset || sourceParent.isValid() || destinationParent.isValid() || count != 1
        || sourceRow < 0 || sourceRow >= rows || destinationChild < 0 || destinationChild > rows)
        return false;
    // Destinations are gaps counted before the move, so for row 2 both 2 and 3 would leave it in
    // place, and beginMoveRows refuses them.
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow, QModelIndex(), destinationChild))
        return false; // onto itself
    const std::uint32_t id = m_ids[std::size_t(sourceRow)];
    const auto at = m_ids.begin();
    // With ids 7, 8, 9, 10, moving row 3 to gap 1 gives 7, 10, 8, 9; moving row 0 to gap 3 gives
    // 8, 9, 7, 10.
    if (destinationChild < sourceRow)
        std::rotate(at + destinationChild, at + sourceRow, at + sourceRow + 1);
    else
        std::rotate(at + sourceRow, at + sourceRow + 1, at + destinationChild);
    {
        const QScopedValueRollback moving(m_moving, true);
        m_subset->move(id, destinationChild);
    }
    endMoveRows();
    // The rows follow the subset even if it was out of step with them.
    refresh(false);
    return true;
}
