#pragma once

// "Shimmer": sparkles of one colour over another (element type "Sparkle").
// The user edits a speed, which the record keeps as its cycle time
// (500 / speed); the template derives the speed back from the record.

#include "model/programming/sparkle_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ShimmerPresetTemplate final : public PresetTemplates::PresetTemplate<5, SparkleParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(SparkleParameters& record) override;
    QVariant getValue(const SparkleParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(SparkleParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(SparkleParameters& record) override;
    QIcon getIcon(const SparkleParameters& record, const QSize& size) const override;
    void updateDerived(SparkleParameters& record) override;

private:
    void setSpeed(SparkleParameters& record, double speed);

    double m_speed = 0;
};
