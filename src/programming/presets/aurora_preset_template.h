#pragma once

// "Aurora": three colours glowing between dark bands (element type
// "Gradient Mesh"). Colour step i is list position 2i + 1; the dark
// positions between are fixed.

#include "programming/presets/gradient_mesh_template_base.h"

#include <QStringList>

class AuroraPresetTemplate final : public GradientMeshTemplateBase
{
public:
    explicit AuroraPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(GradientMeshParameters& record) override;
    void randomise(GradientMeshParameters& record) override;

protected:
    QVariant ownValue(const GradientMeshParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setOwnValue(GradientMeshParameters& record, const PresetTemplates::PropertyKey& key,
                     const QVariant& value) override;
};
