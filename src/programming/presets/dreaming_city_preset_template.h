/*
 * Declares only what sets this preset apart from others built on Chase2DTemplateBase: its
 * identity, property list, defaults and random values. It adds no fields; the values live in the
 * record passed in.
 */
#pragma once

// "Dreaming City": three soft colours stepping through squares (element
// type "2D Chase").

#include "programming/presets/chase_2d_template_base.h"

#include <QStringList>

class DreamingCityPresetTemplate final : public Chase2DTemplateBase
{
public:
    explicit DreamingCityPresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Chase2DParameters& record) override;
    void randomise(Chase2DParameters& record) override;
};
