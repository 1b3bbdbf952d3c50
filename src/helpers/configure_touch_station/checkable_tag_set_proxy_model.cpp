/*
 * Adds a check state to the top-level rows of a source model, computed from the stations' bit sets
 * in m_shown. data() folds the stations' bits for one tag set into a single state, and setData()
 * writes that bit in the set of every station held. Both go through tagSetId(), which refuses rows
 * without a usable id; other roles pass to the source unchanged.
 */
#include "helpers/configure_touch_station/checkable_tag_set_proxy_model.h"

namespace {

// Archive ids of tag sets stay far below this; a larger value is not a tag
// set and must not grow a station's set.
constexpr std::uint32_t LargestTagSetId = 1u << 16;

// Tag sets are the top-level rows; their tags below them are not checked.
bool isTagSetRow(const QModelIndex& index)
{
    return index.isValid() && !index.parent().isValid();
}

} // namespace

CheckableTagSetProxyModel::CheckableTagSetProxyModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
}

CheckableTagSetProxyModel::~CheckableTagSetProxyModel() = default;

void CheckableTagSetProxyModel::setShownTagSets(ShownTagSets shown)
{
    m_shown = std::move(shown);
    // The new sets can alter the check state of any top-level row, but nothing else, so just that
    // role is announced for them.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
}

bool CheckableTagSetProxyModel::tagSetId(const QModelIndex& index, std::uint32_t& id) const
{
    bool ok = false;
    const qulonglong value = QIdentityProxyModel::data(index, TagSetIdRole).toULongLong(&ok);
    // Compared while still 64 bits wide, so that a larger value cannot be narrowed to a small,
    // valid-looking id first.
    if (!ok || value > LargestTagSetId)
        return false;
    id = std::uint32_t(value);
    return true;
}

Qt::CheckState CheckableTagSetProxyModel::checkState(std::uint32_t tagSetId) const
{
    // Counts the stations that do not show the set. With three stations, 0 reads checked, 3
    // unchecked, and 1 or 2 partly checked. With no stations the count is 0, so every set reads
    // checked.
    std::size_t hiding = 0;
    for (const auto& [station, shown] : m_shown)
        if (!Pellin::safeBitvectorTest(shown, tagSetId))
            ++hiding;
    if (hiding == 0)
        return Qt::Checked;
    return hiding == m_shown.size() ? Qt::Unchecked : Qt::PartiallyChecked;
}

QVariant CheckableTagSetProxyModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole || (index.isValid() && index.parent().isValid()))
        return QIdentityProxyModel::data(index, role);
    std::uint32_t id = 0;
    // An empty QVariant means no check state, so a row without a usable id gets no check box.
    if (!isTagSetRow(index) || !tagSetId(index, id))
        return {};
    return int(checkState(id));
}

bool CheckableTagSetProxyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return QIdentityProxyModel::setData(index, value, role);
    std::uint32_t id = 0;
    if (!isTagSetRow(index) || !tagSetId(index, id))
        return false;
    // Anything but Qt::Checked hides the set, Qt::PartiallyChecked included. The stations
    // therefore agree after the write, and a partly checked state cannot be set from here.
    const bool show = Qt::CheckState(value.toInt()) == Qt::Checked;
    for (auto& [station, shown] : m_shown) {
        if (show)
            Pellin::safeBitvectorSet(shown, id, true);
        else
            Pellin::safeBitvectorReset(shown, id);
    }
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CheckableTagSetProxyModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (!isTagSetRow(index))
        return QIdentityProxyModel::flags(index);
    // Enabled is added as well, so a tag set can be checked even where the source model disables
    // its row.
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}
