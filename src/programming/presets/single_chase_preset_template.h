/*
 * Adapts a BurstParameters record to the generic property interface of PresetTemplate. The class
 * adds no data members, so its methods work on the record passed in.
 */
#pragma once

// "Single Chase": one pulse of a top colour running over a base colour
// (element type "Burst").

#include "model/programming/burst_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleChasePresetTemplate final : public PresetTemplates::PresetTemplate<12, BurstParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    // Forwards to the static function, so the id is the same with and without an instance.
    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(BurstParameters& record) override;
    QVariant getValue(const BurstParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(BurstParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(BurstParameters& record) override;
    QIcon getIcon(const BurstParameters& record, const QSize& size) const override;
};
