#pragma once

// Keeps the space browser's selection and the application's shared
// selection of spaces and groups in step. A batch of rows selects one kind
// only, the kind of the row added last; selecting one kind clears the other.

#include "pellin_core/id_set.h"
#include "pellin_widgets/selection/selection_model_bridge.h"

#include <cstdint>

class VeskoSelectionManager;

class SpaceAndGroupSelectionModel : public SelectionModelBridge
{
    Q_OBJECT

public:
    SpaceAndGroupSelectionModel(VeskoSelectionManager& manager, QAbstractItemModel* model, QObject* parent = nullptr);
    ~SpaceAndGroupSelectionModel() override;

protected:
    bool handlesArray(std::uint32_t arrayId) const override;
    // On the bridge's model: the space-and-group list itself, or any proxy
    // over it resolved through its source.
    QModelIndex indexForObject(std::uint32_t arrayId, std::uint32_t objectId) const override;
    void selectIndex(const QModelIndex& index, int flags) override;
    void beginIndexes() override;
    bool addIndex(const QModelIndex& index) override;
    void selectIndexes(int& flags) override;
    // Spaces, then groups, as one change.
    void clearObjects() override;

private:
    VeskoSelectionManager& m_manager;
    Pellin::Bitvector m_spaces;
    Pellin::Bitvector m_groups;
};
