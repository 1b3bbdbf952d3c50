#pragma once

// Keeps an item view's selection of archive objects in step with the shared
// selection manager, both ways: a user's selection in the view becomes a
// manager operation, and manager changes made elsewhere become row selections
// in the view. One guard flag stops either direction from echoing back.
// Derived bridges say which array they show and how indexes map to objects.
// The bridge serves list models: all selected indexes share one parent.

#include "pellin_core/id_change_set.h"
#include "pellin_core/id_set.h"

#include <QItemSelectionModel>

#include <cstdint>

class SelectionModelBridge : public QItemSelectionModel
{
    Q_OBJECT

public:
    explicit SelectionModelBridge(QAbstractItemModel* model, QObject* parent = nullptr);
    ~SelectionModelBridge() override;

    // The receiver of the manager's announcement; the widget owning the bridge
    // connects it (a panel with several bridges forwards to each). Gives the
    // rows it selected for a change made elsewhere, none for the view's own,
    // so that the owner may bring them into view.
    QItemSelection onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    // Adds one column-0 range per run of consecutive set rows under the parent.
    void buildItemSelection(const QModelIndex& parent, const Pellin::Bitvector& rows, QItemSelection& selection) const;

    bool isUpdating() const { return m_updating; }
    // The row of the object, through any proxies; invalid when it has none.
    QModelIndex indexOf(std::uint32_t arrayId, std::uint32_t objectId) const
    {
        return handlesArray(arrayId) ? indexForObject(arrayId, objectId) : QModelIndex();
    }

public slots:
    void clear() override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

protected:
    virtual bool handlesArray(std::uint32_t arrayId) const = 0;
    // Invalid when the model has no row for the object.
    virtual QModelIndex indexForObject(std::uint32_t arrayId, std::uint32_t objectId) const = 0;
    virtual void selectIndex(const QModelIndex& index, int flags) = 0;
    virtual void beginIndexes() = 0;
    // False when the index shows no object.
    virtual bool addIndex(const QModelIndex& index) = 0;
    // The derived bridge may change the flags (a refused selection drops Select).
    virtual void selectIndexes(int& flags) = 0;
    virtual void clearObjects() = 0;

private:
    class SelectionVisitor;

    QItemSelection mirror(const IdChangeSet& changes, QItemSelectionModel::SelectionFlags command);

    bool m_updating = false;
};
