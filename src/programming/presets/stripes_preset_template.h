/*
 * Declares a 2D wave template that differs from its base only in identity, property list, defaults
 * and construction options.
 */
#pragma once

// "Stripes": repeated two-colour bands at an angle (element type
// "2D Wave").

#include "programming/presets/wave_2d_template_base.h"

#include <QStringList>

class StripesPresetTemplate final : public Wave2DTemplateBase
{
public:
    explicit StripesPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    // Gives the same ID through an instance as staticUuid gives without one.
    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Wave2DParameters& record) override;
};
