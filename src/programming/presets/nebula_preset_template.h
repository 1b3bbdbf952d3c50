#pragma once

// "Nebula": a space palette with one colour of the user's, drifting in one
// of three styles (element type "Flicker"). The colour goes to one stop of
// the palette and half of it to another.

#include "programming/presets/flicker_style_template_base.h"

#include <QStringList>

class NebulaPresetTemplate final : public FlickerStyleTemplateBase
{
public:
    explicit NebulaPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    QVariant getValue(const FlickerParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(FlickerParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(FlickerParameters& record) override;
};
