#pragma once

// "Strobe": a colour flashing on for a share of each cycle (element type
// "Strobe"). The share is what the user edits as Density; the record keeps
// only the cycle and the on time, from which the template derives it.

#include "model/programming/strobe_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class StrobePresetTemplate final : public PresetTemplates::PresetTemplate<4, StrobeParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(StrobeParameters& record) override;
    QVariant getValue(const StrobeParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(StrobeParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(StrobeParameters& record) override;
    QIcon getIcon(const StrobeParameters& record, const QSize& size) const override;
    void updateDerived(StrobeParameters& record) override;

private:
    void setOnFraction(StrobeParameters& record, double fraction);
    void setCycleTime(StrobeParameters& record, std::int64_t milliseconds);

    double m_onFraction = 0.1;
};
