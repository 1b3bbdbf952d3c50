/*
 * Presents a RecentFiles list as rows, with an optional placeholder row while the list is empty.
 * Paths and reasons are read from the list on demand, so a change there is announced as a reset of
 * the model. removeRows instead silences the list and announces the removal itself. The
 * placeholder sits in row 0 without a file behind it, so data checks for it before indexing the
 * list.
 */
#include "pellin_widgets/recent_files_model.h"

#include "pellin_widgets/recent_files.h"

#include <QFileInfo>
#include <QIcon>

RecentFilesModel::RecentFilesModel(RecentFiles* files, QObject* parent)
    : QAbstractListModel(parent)
    , m_files(files)
{
    if (files) {
        connect(files, &RecentFiles::changed, this, [this] {
            // The list has already changed when its signal arrives, so the reset brackets nothing
            // and just makes views read again.
            beginResetModel();
            endResetModel();
        });
        // A list destroyed first leaves the model empty rather than dangling.
        connect(files, &QObject::destroyed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
}

int RecentFilesModel::fileCount() const
{
    return m_files ? int(m_files->getFiles().size()) : 0;
}

void RecentFilesModel::setPlaceholderShown(bool shown)
{
    if (m_placeholderShown == shown)
        return;
    // The flag alters rowCount for an empty list alone, and the reset must begin before it flips.
    const bool empty = fileCount() == 0;
    if (empty)
        beginResetModel();
    m_placeholderShown = shown;
    if (empty)
        endResetModel();
}

int RecentFilesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const int files = fileCount();
    return files > 0 ? files : (m_placeholderShown ? 1 : 0);
}

QVariant RecentFilesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() >= rowCount())
        return QVariant();
    const bool placeholder = showsPlaceholder();
    switch (role) {
    case Qt::DisplayRole:
        if (placeholder)
            return tr("Browse for an existing file...");
        return QFileInfo(m_files->getFiles().at(index.row())).fileName();
    case Qt::DecorationRole:
        if (placeholder)
            return QIcon(QStringLiteral(":/icons/32x32/open_project.png"));
        return QVariant();
    case PathRole:
        return placeholder ? QString() : m_files->getFiles().at(index.row());
    case FailureRole:
        return placeholder ? QString() : m_files->failure(m_files->getFiles().at(index.row()));
    case Qt::ToolTipRole: {
        if (placeholder)
            return QVariant();
        const QString path = m_files->getFiles().at(index.row());
        const QString failure = m_files->failure(path);
        if (failure.isEmpty())
            return path;
        // One arg call fills both places in a single pass; chained calls would also replace a "%2"
        // occurring in the path.
        return tr("%1\nIt could not be opened: %2").arg(path, failure);
    }
    case FirstRowValueRole:
        // Zero stands for no value and reads as invalid.
        if (index.row() == 0 && m_firstRowValue != 0)
            return m_firstRowValue;
        return QVariant();
    default:
        return QVariant();
    }
}

bool RecentFilesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != FirstRowValueRole)
        return QAbstractListModel::setData(index, value, role);
    if (!index.isValid() || index.row() != 0)
        return false;
    m_firstRowValue = value.toUInt();
    // An empty role list tells views that any role may have changed.
    emit dataChanged(index, index, {});
    return true;
}

bool RecentFilesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int files = fileCount();
    if (parent.isValid() || row < 0 || row >= files || count <= 0)
        return false;
    // With 5 files, row 3 and count 10, this leaves 2, and rows 3 to 4 are announced.
    count = std::min(count, files - row);
    // Copied up front, since rows shift as entries are removed.
    const QStringList doomed = m_files->getFiles().mid(row, count);
    // Emptying the list brings the placeholder row back: announce a reset then.
    const bool reset = m_placeholderShown && count == files;

    // Otherwise each removal would emit changed and start a model reset inside the removal being
    // announced.
    const bool wasBlocked = m_files->blockSignals(true);
    if (reset)
        beginResetModel();
    else
        beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (const QString& path : doomed)
        m_files->remove(path);
    if (reset)
        endResetModel();
    else
        endRemoveRows();
    // Restores the earlier state, so a block set by the caller stays in force.
    m_files->blockSignals(wasBlocked);
    return true;
}
