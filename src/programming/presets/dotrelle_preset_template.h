#pragma once

// "Dotrelle": tiles of a chosen size stepping through three colours with
// a fade between steps (element type "Tiles"). The fade is edited as a
// fraction of one step.

#include "model/programming/tiles_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class DotrellePresetTemplate final : public PresetTemplates::PresetTemplate<214, TilesParameters>
{
public:
    using PresetTemplate::PresetTemplate;

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(TilesParameters& record) override;
    void updateDerived(TilesParameters& record) override;
    QVariant getValue(const TilesParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(TilesParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(TilesParameters& record) override;
    QIcon getIcon(const TilesParameters& record, const QSize& size) const override;

    double fadeFraction() const { return m_fadeFraction; }

private:
    void setFade(TilesParameters& record) const;

    double m_fadeFraction = 0;
};
