/*
 * Narrows the shared 2D Chase template to a wipe whose one property of its own is the angle, kept
 * in the record's contour.
 */
#pragma once

// "Colour Sequence Wipe": three to ten colours wiping across at an angle
// (element type "2D Chase").

#include "programming/presets/chase_2d_template_base.h"

#include <QStringList>

class ColourSequenceWipePresetTemplate final : public Chase2DTemplateBase
{
public:
    explicit ColourSequenceWipePresetTemplate(const PresetTemplates::Library& library);

    static QString getName();
    static QStringList categories();
    static const QUuid& staticUuid();

    // Forwards to the static id, so the preset has the same id with or without an instance.
    const QUuid& getUuid() const override { return staticUuid(); }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(Chase2DParameters& record) override;
    void randomise(Chase2DParameters& record) override;

protected:
    // Has to cover the same keys as setOwnValue; a key it does not handle yields an invalid
    // QVariant.
    QVariant ownValue(const Chase2DParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setOwnValue(Chase2DParameters& record, const PresetTemplates::PropertyKey& key,
                     const QVariant& value) override;
};
