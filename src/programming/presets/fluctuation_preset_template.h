/*
 * Declares a mesh preset that carries state of its own, a colour memory kept in step with the
 * colour list of the record being edited.
 */
#pragma once

// "Fluctuation": three to ten colours drifting over the whole area
// (element type "Gradient Mesh"). Colours beyond the count are remembered.

#include "programming/presets/colour_memory.h"
#include "programming/presets/gradient_mesh_template_base.h"

#include <QStringList>

class FluctuationPresetTemplate final : public GradientMeshTemplateBase
{
public:
    explicit FluctuationPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(GradientMeshParameters& record) override;
    void randomise(GradientMeshParameters& record) override;

protected:
    // Answers for Colour and ColourCount; other kinds give an invalid QVariant.
    QVariant ownValue(const GradientMeshParameters& record, const PresetTemplates::PropertyKey& key) const override;
    // Other kinds are ignored, as is a colour index outside the record's list or the memory.
    void setOwnValue(GradientMeshParameters& record, const PresetTemplates::PropertyKey& key,
                     const QVariant& value) override;

public:
    void updateDerived(GradientMeshParameters& record) override;
    const std::vector<RGBData>& colourMemory() const { return m_memory.colours(); }

private:
    // Lives in the template and not in the record: setOwnValue, randomise and updateDerived change
    // it whichever record they are given.
    PresetTemplates::ColourMemory m_memory;
};
