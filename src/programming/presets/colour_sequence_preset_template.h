#pragma once

// "Colour Sequence": all fixtures stepping together through the colours
// (element type "Chase"); a newly painted element starts with it.

#include "programming/presets/colour_sequence_template_base.h"

#include <QStringList>

class ColourSequencePresetTemplate final : public ColourSequenceTemplateBase
{
public:
    explicit ColourSequencePresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(ChaseParameters& record) override;
};
