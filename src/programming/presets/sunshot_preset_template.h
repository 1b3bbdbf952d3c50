#pragma once

// "Sunshot": rings of light shot from a bright background (element type
// "Ripple").

#include "programming/presets/ripple_template_base.h"

#include <QStringList>

class SunshotPresetTemplate final : public RippleTemplateBase
{
public:
    explicit SunshotPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(RippleParameters& record) override;
    void randomise(RippleParameters& record) override;

protected:
    QVariant ownValue(const RippleParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setOwnValue(RippleParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
};
