/*
 * Declares a ripple template that adds its own identity, property list and defaults, and handles a
 * single value beyond those of its base.
 */
#pragma once

// "Steam Cloud": solid ripples billowing over black (element type
// "Ripple"). Density is the ripple count.

#include "programming/presets/ripple_template_base.h"

#include <QStringList>

class SteamCloudPresetTemplate final : public RippleTemplateBase
{
public:
    explicit SteamCloudPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    // Forwards to the static method, so the ID can be read without an instance and both ways
    // agree.
    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(RippleParameters& record) override;
    void randomise(RippleParameters& record) override;

protected:
    QVariant ownValue(const RippleParameters& record, const PresetTemplates::PropertyKey& key) const override;
    // Keys other than density leave the record unchanged.
    void setOwnValue(RippleParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
};
