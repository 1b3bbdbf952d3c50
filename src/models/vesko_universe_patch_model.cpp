#include "models/vesko_universe_patch_model.h"

#include "models/patchable_output_types.h"
#include "models/universe_model.h"

VeskoUniversePatchModel::VeskoUniversePatchModel(PatchableOutputTypes& painter, QObject* parent)
    : QIdentityProxyModel(parent), m_painter(painter)
{
    m_painter.onPolicyChanged(this, [this] { onPolicyChanged(); });
}

Qt::ItemFlags VeskoUniversePatchModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (!index.isValid())
        return flags;
    const auto type = index.siblingAtColumn(0).data(UniverseModel::OutputTypeRole).toUInt();
    if ((type & m_mask) == 0)
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}

void VeskoUniversePatchModel::onPolicyChanged()
{
    std::uint16_t mask = 0xFFFF;
    if (m_painter.hasPlacementPolicy()) {
        mask = 0;
        for (unsigned bit = 0; bit < 16; ++bit) {
            const auto type = std::uint16_t(1u << bit);
            if (m_painter.acceptsOutputType(type))
                mask = std::uint16_t(mask | type);
        }
    }
    m_mask = mask;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {});
}
