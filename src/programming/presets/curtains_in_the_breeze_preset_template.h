/*
 * Declares a template that plugs into GradientMeshTemplateBase by overriding its hooks, while the
 * static members give name, tags and uuid without an instance.
 */
#pragma once

// "Curtains In The Breeze": a coloured curtain swaying (element type
// "Gradient Mesh").

#include "programming/presets/gradient_mesh_template_base.h"

#include <QStringList>

class CurtainsInTheBreezePresetTemplate final : public GradientMeshTemplateBase
{
public:
    explicit CurtainsInTheBreezePresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(GradientMeshParameters& record) override;
    void randomise(GradientMeshParameters& record) override;

protected:
    // The class adds no fields of its own: this pair reads and writes the record passed in.
    QVariant ownValue(const GradientMeshParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setOwnValue(GradientMeshParameters& record, const PresetTemplates::PropertyKey& key,
                     const QVariant& value) override;
};
