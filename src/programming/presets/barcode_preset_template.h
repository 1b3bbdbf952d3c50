#pragma once

// "Barcode": bars of one colour over black sliding along (element type
// "Gradient Mesh"). The bars' orientation lives in the mesh grid: ten
// columns in one row stand upright, one column in ten rows lies flat.

#include "programming/presets/gradient_mesh_template_base.h"

#include <QStringList>

class BarcodePresetTemplate final : public GradientMeshTemplateBase
{
public:
    explicit BarcodePresetTemplate(const PresetTemplates::Library& library);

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

private:
    static void setVertical(GradientMeshParameters& record, bool vertical);
};
