#pragma once

// The bridge between a browser list of one archive array and the
// application's selection: rows carry their object id in role 257
// ("objectId"), and the view's selections go through the kind's own
// operations of the application selection manager, so that its rules (linked
// and conflicting kinds, context, filter) apply to clicks in lists too.

#include "pellin_widgets/selection/selection_model_bridge.h"

#include <cstdint>

class VeskoSelectionManager;

class VeskoSelectionModelBridge : public SelectionModelBridge
{
    Q_OBJECT

public:
    static constexpr int ObjectIdRole = Qt::UserRole + 1; // "objectId" of the archive object lists

    VeskoSelectionModelBridge(VeskoSelectionManager& manager, QAbstractItemModel* model, std::uint32_t arrayId,
                              std::size_t capacity, int objectIdRole = ObjectIdRole, QObject* parent = nullptr);
    ~VeskoSelectionModelBridge() override;

    std::uint32_t arrayId() const { return m_arrayId; }

protected:
    bool handlesArray(std::uint32_t arrayId) const override { return arrayId == m_arrayId; }
    // Through the archive object model's lookup (proxies included); other
    // models: the first top-level row showing the object.
    QModelIndex indexForObject(std::uint32_t arrayId, std::uint32_t objectId) const override;
    void selectIndex(const QModelIndex& index, int flags) override;
    void beginIndexes() override;
    bool addIndex(const QModelIndex& index) override;
    void selectIndexes(int& flags) override;
    void clearObjects() override;

    VeskoSelectionManager& manager() const { return m_manager; }
    // The object id of a row; NoId when it shows none.
    std::uint32_t objectOf(const QModelIndex& index) const;

private:
    VeskoSelectionManager& m_manager;
    std::uint32_t m_arrayId;
    std::size_t m_capacity;
    int m_objectIdRole;
    Pellin::Bitvector m_ids;
};
