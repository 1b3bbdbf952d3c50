/*
 * Mirrors the rows of a source model one to one under its own role numbers and adds a single check
 * mark on top. Inserts, removals and resets of the source are replayed here as this model's own
 * begin and end calls. Views tick through setData(), other code through checkProcessor(); both end
 * in check() or uncheck(), the two functions that assign m_checked and announce the change. Around
 * a reset the checked serial waits in m_pendingSerial until the new rows can be searched.
 */
#include "helpers/brisad_processor_integration_proxy_model.h"

#include "partner_integration/brisad_processor_integration_model.h"

#include <set>

using Source = BrisadProcessorIntegrationModel;

BrisadProcessorIntegrationProxyModel::BrisadProcessorIntegrationProxyModel(BrisadProcessorIntegrationModel* source,
                                                                           QObject* parent)
    : QAbstractListModel(parent), m_source(source)
{
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
            &BrisadProcessorIntegrationProxyModel::onAboutToBeReset);
    connect(source, &QAbstractItemModel::modelReset, this, &BrisadProcessorIntegrationProxyModel::onReset);
    // Base class bookkeeping between begin and end moves persistent indexes, so m_checked follows
    // its processor: with row 2 checked, two rows inserted at 0 leave the check on row 4.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &BrisadProcessorIntegrationProxyModel::onAboutToRemoveRows);
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(source, &QAbstractItemModel::dataChanged, this, &BrisadProcessorIntegrationProxyModel::onDataChanged);
}

int BrisadProcessorIntegrationProxyModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : m_source->rowCount();
}

QString BrisadProcessorIntegrationProxyModel::sourceSerial(int row) const
{
    return m_source->data(m_source->index(row, 0), Source::SerialRole).toString();
}

QVariant BrisadProcessorIntegrationProxyModel::data(const QModelIndex& index, int role) const
{
    // A plain QModelIndex is not updated when rows go, so its row may lie past the source's end.
    // An index of another model would be answered by its row number alone, for an unrelated
    // processor.
    if (!index.isValid() || index.model() != this || index.row() >= m_source->rowCount())
        return {};
    const QModelIndex cell = m_source->index(index.row(), 0);
    switch (role) {
    case Qt::DisplayRole: return tr("Serial ") + sourceSerial(index.row());
    // With nothing checked, m_checked is invalid and equals no valid index, so each row reads
    // Unchecked.
    case Qt::CheckStateRole: return int(index == m_checked ? Qt::Checked : Qt::Unchecked);
    case ProcessorSerialRole: return sourceSerial(index.row());
    case ProcessorPairedRole: return m_source->data(cell, Source::PairedRole);
    case ProcessorDeviceTypeRole: return m_source->data(cell, Source::DeviceTypeRole);
    case ProcessorStatusRole:
        if (!m_source->data(cell, Source::AvailableRole).toBool())
            return tr("Offline");
        // The type text is the display text of the source's DeviceType column, whereas
        // ProcessorDeviceTypeRole asks column 0 through a role.
        return m_source->data(m_source->index(index.row(), Source::DeviceType), Qt::DisplayRole).toString() +
               QStringLiteral(" - ") + m_source->data(cell, Source::IpAddressRole).toString();
    default: return {};
    }
}

bool BrisadProcessorIntegrationProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !value.isValid())
        return false;
    bool ok = false;
    const int state = value.toInt(&ok);
    if (!ok)
        return false;
    if (state == Qt::Checked)
        return check(index);
    if (state == Qt::Unchecked)
        return uncheck(index);
    // Qt::PartiallyChecked, a valid number, ends here: a row is either checked or not.
    return false;
}

QVariant BrisadProcessorIntegrationProxyModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

Qt::ItemFlags BrisadProcessorIntegrationProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_source->flags(QModelIndex()) & ~Qt::ItemIsUserCheckable;
    Qt::ItemFlags flags = m_source->flags(m_source->index(index.row(), 0));
    // Such a row is disabled too; check() tests the serial again for callers that do not ask for
    // the flags.
    if (sourceSerial(index.row()).isEmpty())
        return flags & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    return flags | Qt::ItemIsUserCheckable;
}

bool BrisadProcessorIntegrationProxyModel::check(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != this || index == m_checked || sourceSerial(index.row()).isEmpty())
        return false;
    // Moving the check emits checkedProcessorChanged twice, and during the first emission
    // checkedSerial() is null. Slots must cope with that passing state.
    if (m_checked.isValid())
        uncheck(m_checked);
    m_checked = index;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkedProcessorChanged();
    return true;
}

bool BrisadProcessorIntegrationProxyModel::uncheck(const QModelIndex& index)
{
    if (!index.isValid() || index != m_checked)
        return false;
    // Copied before m_checked is cleared, so that dataChanged can still name the row; by then
    // data() already reports it as Unchecked.
    const QModelIndex row = m_checked;
    m_checked = QPersistentModelIndex();
    emit dataChanged(row, row, {Qt::CheckStateRole});
    emit checkedProcessorChanged();
    return true;
}

// Finds the row by serial in the source and uses the same row number here. An empty or unlisted
// serial returns false and leaves the present check alone.
bool BrisadProcessorIntegrationProxyModel::checkProcessor(const QString& serial)
{
    if (serial.isEmpty())
        return false;
    const QModelIndex found = m_source->indexForSerial(serial, 0);
    if (!found.isValid())
        return false;
    return check(index(found.row(), 0));
}

bool BrisadProcessorIntegrationProxyModel::clearCheck()
{
    return uncheck(m_checked);
}

QString BrisadProcessorIntegrationProxyModel::checkedSerial() const
{
    if (!m_checked.isValid())
        return QString();
    return data(m_checked, ProcessorSerialRole).toString();
}

Korv::NodeDeviceType BrisadProcessorIntegrationProxyModel::checkedDeviceType() const
{
    if (!m_checked.isValid())
        return Korv::NodeDeviceType::Unknown;
    const QVariant value = data(m_checked, ProcessorDeviceTypeRole);
    // A value that converts to the enum is used directly, failing that its integer form; one with
    // neither, such as an invalid QVariant, gives Unknown.
    if (value.canConvert<Korv::NodeDeviceType>())
        return value.value<Korv::NodeDeviceType>();
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? Korv::NodeDeviceType(number) : Korv::NodeDeviceType::Unknown;
}

void BrisadProcessorIntegrationProxyModel::onAboutToBeReset()
{
    // The serial must be read before uncheck() clears the index, and both must happen while the
    // source still has its old rows. Unchecking explicitly also tells listeners, which a silently
    // invalidated index would not.
    if (m_checked.isValid()) {
        m_pendingSerial = checkedSerial();
        uncheck(m_checked);
    }
    beginResetModel();
}

void BrisadProcessorIntegrationProxyModel::onReset()
{
    // Ending a reset invalidates persistent indexes, so a check restored before this call would be
    // lost again.
    endResetModel();
    if (m_pendingSerial.isNull())
        return;
    // Emptied before the search: a processor missing from the new list is forgotten and does not
    // come back at a later reset.
    const QString serial = m_pendingSerial;
    m_pendingSerial = QString();
    checkProcessor(serial);
}

void BrisadProcessorIntegrationProxyModel::onAboutToRemoveRows(const QModelIndex&, int first, int last)
{
    // Both bounds are inclusive. With row 3 checked, removing 2 to 4 drops the check while the row
    // can still be announced; removing 0 to 1 keeps it, and it moves to row 1.
    if (m_checked.isValid() && m_checked.row() >= first && m_checked.row() <= last)
        uncheck(m_checked);
    beginRemoveRows(QModelIndex(), first, last);
}

void BrisadProcessorIntegrationProxyModel::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                         const QList<int>& roles)
{
    // Both corners are folded into column 0, so a change in any source column reaches the one
    // column here.
    const QModelIndex top = topLeft.isValid() ? index(topLeft.row(), 0) : QModelIndex();
    const QModelIndex bottom = bottomRight.isValid() ? index(bottomRight.row(), 0) : QModelIndex();
    emit dataChanged(top, bottom, mapRoles(roles));
}

QList<int> BrisadProcessorIntegrationProxyModel::mapRoles(const QList<int>& roles)
{
    // Several source roles share one target, so the set removes duplicates: IpAddressRole and
    // AvailableRole together give one ProcessorStatusRole.
    std::set<int> mapped;
    for (int role : roles) {
        switch (role) {
        case Source::SerialRole: mapped.insert(ProcessorSerialRole); break;
        case Source::MacAddressRole:
        case Source::IpAddressRole:
        case Source::AvailableRole: mapped.insert(ProcessorStatusRole); break;
        case Source::PairedRole: mapped.insert(ProcessorPairedRole); break;
        default: break;
        }
    }
    return QList<int>(mapped.begin(), mapped.end());
}
