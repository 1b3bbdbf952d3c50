#pragma once

// "Flicker": a warm flame palette flickering in one of three styles
// (element type "Flicker").

#include "programming/presets/flicker_style_template_base.h"

#include <QStringList>

class FlickerPresetTemplate final : public FlickerStyleTemplateBase
{
public:
    explicit FlickerPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
};
