/*
 * Turns a KiNET supply table into a flat one-column list whose rows match the source's rows one to
 * one. Because positions agree, index mapping carries the row number across and fixes the column
 * at 0, and the source's row signals are forwarded with their numbers unchanged. Reading data
 * splits on the role: low roles go straight to column 0 of the source, while the text roles pass
 * through the mapper to find the table cell. The mapper is owned here and must suit the column
 * order of the table given as source.
 */
#include "helpers/configure_outputs/kinet_power_supply_list_model.h"

KinetPowerSupplyListModel::KinetPowerSupplyListModel(QAbstractItemModel* source,
                                                     std::unique_ptr<KinetRoleToColumnMapper> mapper, QObject* parent)
    : QAbstractProxyModel(parent), m_mapper(std::move(mapper))
{
    // Virtual dispatch does not reach below this class during construction, hence the qualified
    // call.
    KinetPowerSupplyListModel::setSourceModel(source);
}

KinetPowerSupplyListModel::~KinetPowerSupplyListModel() = default;

std::unique_ptr<KinetPowerSupplyListModel> KinetPowerSupplyListModel::forAddedSupplies(QAbstractItemModel* source)
{
    return std::make_unique<KinetPowerSupplyListModel>(source, std::make_unique<AddedPowerSupplyRoleToColumnMapper>());
}

std::unique_ptr<KinetPowerSupplyListModel> KinetPowerSupplyListModel::forDiscoveredSupplies(
    QAbstractItemModel* source)
{
    return std::make_unique<KinetPowerSupplyListModel>(source,
                                                       std::make_unique<DiscoveredPowerSupplyRoleToColumnMapper>());
}

void KinetPowerSupplyListModel::setSourceModel(QAbstractItemModel* source)
{
    // The reset encloses the whole swap, so attached views drop their indexes into the old source
    // and read the row count afresh from the new one.
    beginResetModel();
    // The former source may live on. Left connected, its row signals would start inserts and
    // removals here that have nothing to do with the new source.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Row positions are the source's own, so its row signals pass through as they are.
        m_connections = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        // The list is flat, so a change under a valid parent is passed over. The
                        // matching "inserted" and "removed" handlers test the same condition,
                        // which keeps begin and end calls paired.
                        if (!parent.isValid())
                            beginInsertRows({}, first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex& parent) {
                        if (!parent.isValid())
                            endInsertRows();
                    }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex& parent, int first, int last) {
                        if (!parent.isValid())
                            beginRemoveRows({}, first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex& parent) {
                        if (!parent.isValid())
                            endRemoveRows();
                    }),
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                        // A change in another column can alter a card's text, so it is reported on
                        // column 0: cells (2,1) to (4,3) become rows 2 to 4. No role list is
                        // given, which tells views that any role may have changed.
                        if (!topLeft.parent().isValid())
                            emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0));
                    }),
        };
    }
    endResetModel();
}

int KinetPowerSupplyListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

int KinetPowerSupplyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

QModelIndex KinetPowerSupplyListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column < 0 || column >= columnCount() || !sourceModel())
        return {};
    // The source does the row range check: row 5 of a five-row table gives an invalid index there,
    // and so here too.
    const QModelIndex source = sourceModel()->index(row, column);
    return source.isValid() ? createIndex(row, column) : QModelIndex();
}

QModelIndex KinetPowerSupplyListModel::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex KinetPowerSupplyListModel::mapToSource(const QModelIndex& proxy) const
{
    return proxy.isValid() && sourceModel() ? sourceModel()->index(proxy.row(), 0) : QModelIndex();
}

QModelIndex KinetPowerSupplyListModel::mapFromSource(const QModelIndex& source) const
{
    return source.isValid() ? index(source.row(), 0) : QModelIndex();
}

Qt::ItemFlags KinetPowerSupplyListModel::flags(const QModelIndex& index) const
{
    // An invalid index maps to an invalid source index with no flags and ends as NoItemFlags. A
    // selectable source row also becomes enabled; other flags, such as editable, are not carried
    // over.
    const Qt::ItemFlags source = mapToSource(index).flags();
    return source.testFlag(Qt::ItemIsSelectable) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant KinetPowerSupplyListModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return {};
    if (role < KinetRoleToColumnMapper::NumberTextRole)
        return source.data(role);
    // Role 515 gives column 3 in the project's table and column 2 in the discovery's. Role 512 has
    // no column in the latter, so -1 comes back and the caller gets an empty QVariant.
    const int column = m_mapper->columnFor(role);
    return column < 0 ? QVariant() : source.siblingAtColumn(column).data(Qt::DisplayRole).toString();
}
