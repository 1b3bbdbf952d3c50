/*
 * Declares a preset template that adds no fields of its own: its methods work on the record handed
 * to them. Name, categories and identifier are static, so they can be read without creating a
 * template.
 */
#pragma once

// "Gradient": a two-colour gradient at an angle (element type
// "2D Gradient").

#include "model/programming/gradient_2d_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class GradientPresetTemplate final : public PresetTemplates::PresetTemplate<202, Gradient2DParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    // Forwards to the static identifier, so an instance and the class report the same one.
    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Gradient2DParameters& record) override;
    QVariant getValue(const Gradient2DParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(Gradient2DParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(Gradient2DParameters& record) override;
    QIcon getIcon(const Gradient2DParameters& record, const QSize& size) const override;
};
