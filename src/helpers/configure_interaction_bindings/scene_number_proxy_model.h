#pragma once

// A scene list with the number a scene-number transform gives each scene
// (an unsigned int under role 258). A number outside the transform's range
// is refused: setData answers false and nothing changes.

#include "helpers/configure_interaction_bindings/assigned_value_proxy_model.h"

#include <memory>

class SceneNumberTransformDefinition;

class SceneNumberProxyModel : public AssignedValueProxyModel
{
    Q_OBJECT

public:
    explicit SceneNumberProxyModel(QObject* parent = nullptr);
    ~SceneNumberProxyModel() override;

    // A model reset.
    void setTransform(std::shared_ptr<SceneNumberTransformDefinition> transform);
    bool sameValue(const QVariant& a, const QVariant& b) const override;
    const std::shared_ptr<SceneNumberTransformDefinition>& transform() const { return m_transform; }

protected:
    bool hasTransform() const override { return bool(m_transform); }
    QVariant valueOf(std::uint32_t id) const override;
    QVariant converted(const QVariant& value) const override;
    bool assign(std::uint32_t id, const QVariant& value) override;
    void unassign(std::uint32_t id) override;

private:
    std::shared_ptr<SceneNumberTransformDefinition> m_transform;
};
