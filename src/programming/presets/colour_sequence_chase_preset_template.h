#pragma once

// "Colour Sequence Chase": colours stepping across the fixtures in a
// direction (element type "Chase").

#include "programming/presets/colour_sequence_template_base.h"

#include <QStringList>

class ColourSequenceChasePresetTemplate final : public ColourSequenceTemplateBase
{
public:
    explicit ColourSequenceChasePresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(ChaseParameters& record) override;
};
