#pragma once

// A recent-files list as a one-column list model, with an optional placeholder
// row inviting the user to browse for a file while the list is empty. It
// follows every change of the list with a full reset. A file row's tip is
// its full path and, when it last failed to open, why.

#include <QAbstractListModel>
#include <QPointer>

class RecentFiles;

class RecentFilesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        PathRole = Qt::UserRole + 1,     // the full path; empty for the placeholder
        FirstRowValueRole = Qt::UserRole + 2, // row 0 only, when not 0
        FailureRole = Qt::UserRole + 3,   // why the entry last failed to open; empty when it did not
    };

    // The list is not owned.
    explicit RecentFilesModel(RecentFiles* files, QObject* parent = nullptr);

    void setPlaceholderShown(bool shown);
    bool isPlaceholderShown() const { return m_placeholderShown; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Removes the entries through the list, so a persistent list saves.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    int fileCount() const;
    bool showsPlaceholder() const { return m_placeholderShown && fileCount() == 0; }

    QPointer<RecentFiles> m_files;
    unsigned m_firstRowValue = 0;
    bool m_placeholderShown = true;
};
