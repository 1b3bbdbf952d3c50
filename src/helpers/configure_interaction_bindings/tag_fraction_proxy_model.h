#pragma once

// A tag list with the level a tag-level transform gives each tag (a double
// under role 258, 1.0 for full).

#include "helpers/configure_interaction_bindings/assigned_value_proxy_model.h"

#include <memory>

class TagFractionTransformDefinition;

class TagFractionProxyModel : public AssignedValueProxyModel
{
    Q_OBJECT

public:
    explicit TagFractionProxyModel(QObject* parent = nullptr);
    ~TagFractionProxyModel() override;

    // A model reset.
    void setTransform(std::shared_ptr<TagFractionTransformDefinition> transform);
    bool sameValue(const QVariant& a, const QVariant& b) const override;
    const std::shared_ptr<TagFractionTransformDefinition>& transform() const { return m_transform; }

protected:
    bool hasTransform() const override { return bool(m_transform); }
    QVariant valueOf(std::uint32_t id) const override;
    QVariant converted(const QVariant& value) const override;
    bool assign(std::uint32_t id, const QVariant& value) override;
    void unassign(std::uint32_t id) override;

private:
    std::shared_ptr<TagFractionTransformDefinition> m_transform;
};
