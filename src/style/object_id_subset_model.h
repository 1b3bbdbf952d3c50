#pragma once

// One of the two lists of an ordered subset of object identifiers as rows:
// the chosen identifiers in the subset's order, or the candidates not chosen
// in the candidates' order. A row shows the identifier's name; setting its
// IncludedRole moves the identifier into or out of the subset, and the chosen
// rows move (moveRows) where the user drops them. The rows are a copy taken
// at each change of the subset, so a view never reads a list that changed
// under it without being told.

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

class NameLookup;
class QMimeData;
class OrderedSubsetOfObjectIds;

class ObjectIdSubsetModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Part { Included, Excluded };
    enum Role {
        ObjectIdRole = Qt::UserRole + 1,
        // Whether the row's identifier is in the subset; settable.
        IncludedRole
    };

    ObjectIdSubsetModel(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, Part part, QObject* parent = nullptr);
    ~ObjectIdSubsetModel() override;

    Part part() const { return m_part; }
    // The identifiers of the rows, in row order.
    const std::vector<std::uint32_t>& ids() const { return m_ids; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    // A dragged chosen row carries its id; dropped on the chosen list it
    // moves there (the route of views that do not call moveRows).
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    // One chosen row at a time, to before destinationChild (counted before
    // the row is taken out), as a drop in a list view asks.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

private:
    std::vector<std::uint32_t> currentIds() const;
    // The chosen row a drop carries; -1 when it carries none of ours.
    int droppedRow(const QMimeData* data, Qt::DropAction action) const;
    // Resets the rows when they differ from the subset's (always when forced:
    // the names may have changed with the candidates).
    void refresh(bool force);

    OrderedSubsetOfObjectIds* m_subset;
    NameLookup* m_nameLookup;
    Part m_part;
    std::vector<std::uint32_t> m_ids;
    bool m_moving = false;
};
