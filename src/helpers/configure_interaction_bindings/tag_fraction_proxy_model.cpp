#include "helpers/configure_interaction_bindings/tag_fraction_proxy_model.h"

#include "model/interfaces/tag_fraction_transform_definition.h"
#include "models/tag_model.h"

#include <cmath>

TagFractionProxyModel::TagFractionProxyModel(QObject* parent)
    : AssignedValueProxyModel(TagModel::ObjectIdRole, parent)
{
}

TagFractionProxyModel::~TagFractionProxyModel() = default;

void TagFractionProxyModel::setTransform(std::shared_ptr<TagFractionTransformDefinition> transform)
{
    beginResetModel();
    m_transform = std::move(transform);
    endResetModel();
}

QVariant TagFractionProxyModel::valueOf(std::uint32_t id) const
{
    double level = 0.0;
    if (!m_transform->tagLevelOf(id, level))
        return {};
    return QVariant(level);
}

QVariant TagFractionProxyModel::converted(const QVariant& value) const
{
    bool ok = false;
    const double level = value.toDouble(&ok);
    // A level that is no number would play as nothing sensible.
    return ok && std::isfinite(level) ? QVariant(level) : QVariant();
}

bool TagFractionProxyModel::sameValue(const QVariant& a, const QVariant& b) const
{
    return a.toDouble() == b.toDouble();
}

bool TagFractionProxyModel::assign(std::uint32_t id, const QVariant& value)
{
    m_transform->setTagLevel(id, value.toDouble());
    return true;
}

void TagFractionProxyModel::unassign(std::uint32_t id)
{
    m_transform->clearTagLevel(id);
}
