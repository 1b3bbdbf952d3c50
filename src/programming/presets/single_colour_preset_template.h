/*
 * Adapts a ColourParameters record to the property interface of PresetTemplate, with no data
 * members of its own. The name, categories, id and steady defaults are static, so they can be used
 * without an instance.
 */
#pragma once

// "Single Colour": one steady colour (element type "Colour").

#include "model/programming/colour_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleColourPresetTemplate final : public PresetTemplates::PresetTemplate<11, ColourParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    // Gives virtual access to the same id that staticUuid returns.
    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(ColourParameters& record) override;
    QVariant getValue(const ColourParameters& record, const PresetTemplates::PropertyKey& key) const override;
    // Kinds other than Colour leave the record untouched.
    void setValue(ColourParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(ColourParameters& record) override;
    QIcon getIcon(const ColourParameters& record, const QSize& size) const override;

    // The defaults the white preset shares: a steady colour over one second.
    static void setSteadyDefaults(ColourParameters& record, const RGBData& colour);
};
