#include "pellin_widgets/selection/selection_model_bridge.h"

#include "pellin_widgets/selection/selection_manager.h"

#include <algorithm>
#include <map>

namespace {

// Manager flags of a view command. A toggle asks for both: the manager's set
// operation then flips each id, as the view flips each row.
int managerFlags(QItemSelectionModel::SelectionFlags command)
{
    int flags = 0;
    if (command & QItemSelectionModel::Toggle)
        flags = SelectionManager::Select | SelectionManager::Deselect;
    else if (command & QItemSelectionModel::Select)
        flags = SelectionManager::Select;
    else
        flags = SelectionManager::Deselect;
    if (command & QItemSelectionModel::Clear)
        flags |= SelectionManager::Clear;
    return flags;
}

// Sets `updating` for the life of one bridge operation.
class UpdatingScope
{
public:
    explicit UpdatingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~UpdatingScope() { m_flag = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

// Collects, per parent index, the rows of the objects of a change set.
class SelectionModelBridge::SelectionVisitor : public IdChangeSet::Visitor
{
public:
    explicit SelectionVisitor(const SelectionModelBridge& bridge) : m_bridge(bridge) {}

    bool accept(std::uint32_t arrayId) override { return m_bridge.handlesArray(arrayId); }
    void visit(std::uint32_t arrayId, std::uint32_t objectId) override
    {
        const QModelIndex index = m_bridge.indexForObject(arrayId, objectId);
        if (!index.isValid() || index.row() < 0)
            return;
        Pellin::safeBitvectorSet(m_rows[index.parent()], std::uint32_t(index.row()), true);
    }

    QItemSelection selection() const
    {
        QItemSelection result;
        for (const auto& [parent, rows] : m_rows)
            m_bridge.buildItemSelection(parent, rows, result);
        return result;
    }

private:
    const SelectionModelBridge& m_bridge;
    // QModelIndex orders by row, column, internal id and model.
    std::map<QModelIndex, Pellin::Bitvector> m_rows;
};

SelectionModelBridge::SelectionModelBridge(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{
}

SelectionModelBridge::~SelectionModelBridge() = default;

QItemSelection SelectionModelBridge::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_updating || !model())
        return {};
    UpdatingScope scope(m_updating);
    mirror(deselected, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return mirror(selected, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QItemSelection SelectionModelBridge::mirror(const IdChangeSet& changes, QItemSelectionModel::SelectionFlags command)
{
    SelectionVisitor visitor(*this);
    changes.visit(visitor);
    QItemSelection rows = visitor.selection();
    if (!rows.isEmpty())
        select(rows, command);
    return rows;
}

void SelectionModelBridge::buildItemSelection(const QModelIndex& parent, const Pellin::Bitvector& rows,
                                              QItemSelection& selection) const
{
    const QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return;
    auto first = rows.find_first();
    while (first != Pellin::Bitvector::npos) {
        auto last = first;
        auto next = rows.find_next(last);
        while (next == last + 1) {
            last = next;
            next = rows.find_next(last);
        }
        const QModelIndex top = itemModel->index(int(first), 0, parent);
        const QModelIndex bottom = itemModel->index(int(last), 0, parent);
        if (top.isValid() && bottom.isValid())
            selection.select(top, bottom);
        first = next;
    }
}

void SelectionModelBridge::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (command == QItemSelectionModel::NoUpdate || m_updating) {
        QItemSelectionModel::select(index, command);
        return;
    }
    UpdatingScope scope(m_updating);
    int flags = 0;
    if (command & QItemSelectionModel::Toggle)
        flags = isSelected(index) ? SelectionManager::Deselect : SelectionManager::Select;
    else
        flags = (command & QItemSelectionModel::Select) ? SelectionManager::Select : SelectionManager::Deselect;
    if (command & QItemSelectionModel::Clear)
        flags |= SelectionManager::Clear;
    selectIndex(index, flags);
    // The Qt update passes through the item-selection override; the guard
    // keeps it from offering the change again, which for a toggle would flip
    // the object back.
    QItemSelectionModel::select(index, command);
}

void SelectionModelBridge::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (command == QItemSelectionModel::NoUpdate || m_updating || !model()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    int flags = managerFlags(command);
    QItemSelection shown;
    {
        UpdatingScope scope(m_updating);
        Pellin::Bitvector rows(std::size_t(std::max(0, model()->rowCount())));
        beginIndexes();
        QModelIndex parent;
        bool parentFixed = false;
        for (const QModelIndex& index : selection.indexes()) {
            // The first index fixes the parent; a second parent ends the scan.
            if (!parentFixed) {
                parent = index.parent();
                parentFixed = true;
            } else if (index.parent() != parent) {
                rows.reset();
                break;
            }
            if (addIndex(index))
                Pellin::safeBitvectorSet(rows, std::uint32_t(index.row()), true);
        }
        buildItemSelection(parent, rows, shown);
        selectIndexes(flags);
    }
    if (flags & SelectionManager::Clear)
        command |= QItemSelectionModel::Clear;
    QItemSelectionModel::select(shown, command);
}

void SelectionModelBridge::clear()
{
    if (!m_updating) {
        UpdatingScope scope(m_updating);
        clearObjects();
    }
    QItemSelectionModel::clear();
}
