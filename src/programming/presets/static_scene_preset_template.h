#pragma once

// The preset of one scene: an element of type "Scene" that plays the look
// the scene plays. Nothing of it is editable; its QUuid is the scene's
// preset QUuid and its name the scene's.

#include "model/programming/scene_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class StaticScenePresetTemplate final : public PresetTemplates::PresetTemplate<100, SceneParameters>
{
public:
    StaticScenePresetTemplate(const PresetTemplates::Library& library, const QUuid& uuid, std::uint32_t lookId);

    static QStringList categories() { return {}; }

    const QUuid& getUuid() const override { return m_uuid; }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(SceneParameters& record) override;
    QVariant getValue(const SceneParameters&, const PresetTemplates::PropertyKey&) const override { return {}; }
    void setValue(SceneParameters&, const PresetTemplates::PropertyKey&, const QVariant&) override {}
    void randomise(SceneParameters&) override {}
    QIcon getIcon(const SceneParameters&, const QSize&) const override { return {}; }

private:
    QUuid m_uuid;
    std::uint32_t m_lookId;
};
