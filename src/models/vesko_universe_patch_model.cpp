#include "models/vesko_universe_patch_model.h"

#include "models/patchable_output_types.h"
#include "model/output/universe.h"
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

QVariant VeskoUniversePatchModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole) {
        const QString why = refusal(index);
        if (!why.isEmpty())
            return why;
    }
    return QIdentityProxyModel::data(index, role);
}

QString VeskoUniversePatchModel::refusal(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const QModelIndex card = index.siblingAtColumn(0);
    const auto type = card.data(UniverseModel::OutputTypeRole).toUInt();
    if ((type & m_mask) != 0)
        return {};
    const QString name = card.data(Qt::DisplayRole).toString();
    const auto dali = std::uint16_t(OutputProtocol::Dali);
    // A DALI line takes DALI fixture types alone, and they go nowhere else.
    if (type == dali)
        return tr("%1 is greyed: a DALI universe takes DALI fixture types only. Place these fixtures on another "
                  "universe, or choose a DALI type in the fixture library.")
            .arg(name);
    if (m_mask == dali)
        return tr("%1 is greyed: DALI fixture types go on a DALI universe only. Choose a DALI universe, or another "
                  "type in the fixture library.")
            .arg(name);
    return tr("%1 is greyed: the fixtures being placed cannot be patched to a universe of this kind. Choose another "
              "universe, or press Escape to stop placing.")
        .arg(name);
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
