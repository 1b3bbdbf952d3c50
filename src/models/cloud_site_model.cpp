/*
 * Keeps a name-sorted copy of the sites beside the id of one current site. No row stores a check
 * of its own: data() compares ids, so moving the check is one assignment to m_current. Changes
 * from code (setCurrentSite) and from a view (setData) both end in refreshCheckStates, which
 * repaints the boxes and announces the id.
 */
#include "models/cloud_site_model.h"

#include "pellin_core/natural_ordering.h"

#include <algorithm>

CloudSiteModel::CloudSiteModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

CloudSiteModel::~CloudSiteModel() = default;

void CloudSiteModel::setSites(const std::vector<Cloud::Site>& sites)
{
    beginResetModel();
    m_sites = sites;
    std::sort(m_sites.begin(), m_sites.end(), [](const Cloud::Site& a, const Cloud::Site& b) {
        return Pellin::naturalOrderingCaseInsensitive(a.name, b.name) < 0;
    });
    endResetModel();
}

void CloudSiteModel::setCurrentSite(const QString& siteId)
{
    // Ends the loop when a listener answers currentSiteChanged by setting the same id again. The
    // id is not looked up in the list, so one without a row leaves every box unchecked.
    if (siteId == m_current)
        return;
    m_current = siteId;
    refreshCheckStates();
}

int CloudSiteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sites.size());
}

QVariant CloudSiteModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Cloud::Site& site = m_sites[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return site.name;
    case Qt::CheckStateRole: return int(site.id == m_current ? Qt::Checked : Qt::Unchecked);
    case SiteIdRole: return site.id;
    default: return {};
    }
}

Qt::ItemFlags CloudSiteModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

bool CloudSiteModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const QString& id = m_sites[std::size_t(index.row())].id;
    const bool current = id == m_current;
    const bool checking = value.toInt() == Qt::Checked;
    // Checking another row moves the mark and unchecking the current row leaves no site.
    // Rechecking the current row or unchecking another changes nothing, so it returns false
    // without a signal.
    if (checking && !current)
        m_current = id;
    else if (!checking && current)
        m_current.clear();
    else
        return false;
    refreshCheckStates();
    return true;
}

void CloudSiteModel::refreshCheckStates()
{
    // Every row is reported because both the old and the new current row change. An empty list has
    // no last row to name, yet the id is still announced.
    if (!m_sites.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
    emit currentSiteChanged(m_current);
}
