/*
 * Translates between the base model's QVariant values and the transform's signed scene numbers,
 * reading and writing the shared definition directly.
 */
#include "helpers/configure_interaction_bindings/scene_number_proxy_model.h"

#include "model/interfaces/scene_number_transform_definition.h"
#include "pellin_widgets/models/archive_object_model.h"

SceneNumberProxyModel::SceneNumberProxyModel(QObject* parent)
    : AssignedValueProxyModel(ArchiveObjectModel::ObjectIdRole, parent)
{
}

SceneNumberProxyModel::~SceneNumberProxyModel() = default;

void SceneNumberProxyModel::setTransform(std::shared_ptr<SceneNumberTransformDefinition> transform)
{
    // The transform decides the value of every row at once, so a reset is announced instead of
    // single changes.
    beginResetModel();
    m_transform = std::move(transform);
    endResetModel();
}

// Needs a transform, which hasTransform() reports to the base. An invalid result means no number,
// which keeps such a scene distinct from one numbered 0.
QVariant SceneNumberProxyModel::valueOf(std::uint32_t id) const
{
    std::int32_t number = 0;
    if (!m_transform->sceneNumberOf(id, number))
        return {};
    return QVariant(uint(number));
}

QVariant SceneNumberProxyModel::converted(const QVariant& value) const
{
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? QVariant(number) : QVariant();
}

bool SceneNumberProxyModel::sameValue(const QVariant& a, const QVariant& b) const
{
    return a.toUInt() == b.toUInt();
}

bool SceneNumberProxyModel::assign(std::uint32_t id, const QVariant& value)
{
    // The range test comes after the cast, so 4294967295 is tested as -1.
    const auto number = std::int32_t(value.toUInt());
    if (!m_transform->isNumberInRange(number))
        return false;
    m_transform->setSceneNumber(id, number);
    return true;
}

void SceneNumberProxyModel::unassign(std::uint32_t id)
{
    m_transform->clearSceneNumber(id);
}
