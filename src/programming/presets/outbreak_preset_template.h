/*
 * Declares a preset whose calls all work on the FirefliesParameters record passed to them; the
 * class adds no fields, so nothing carries over from one record to the next.
 */
#pragma once

// "Outbreak": three colours of fireflies swarming (element type
// "Fireflies").

#include "model/programming/fireflies_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class OutbreakPresetTemplate final : public PresetTemplates::PresetTemplate<211, FirefliesParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    // These need no instance, so the preset can be named and identified before one is built with a
    // Library.
    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(FirefliesParameters& record) override;
    QVariant getValue(const FirefliesParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(FirefliesParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(FirefliesParameters& record) override;
    QIcon getIcon(const FirefliesParameters& record, const QSize& size) const override;
};
