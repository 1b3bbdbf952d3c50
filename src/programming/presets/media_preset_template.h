#pragma once

// The preset of one media clip: an element of type "Media" that plays the
// clip whole, looping over its length. Its QUuid is the clip's and its name
// the clip's; the library adds one per clip of the open project.

#include "model/programming/media_parameters.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class MediaMetaDataProvider;

class MediaPresetTemplate final : public PresetTemplates::PresetTemplate<200, MediaParameters>
{
public:
    // The provider outlives the template.
    MediaPresetTemplate(const PresetTemplates::Library& library, const QUuid& uuid, std::uint32_t clipId,
                        MediaMetaDataProvider& provider);

    static QStringList categories() { return {}; }

    const QUuid& getUuid() const override { return m_uuid; }
    const std::vector<PresetTemplates::Property>& getProperties() const override;
    void setDefaults(MediaParameters& record) override;
    QVariant getValue(const MediaParameters& record, const PresetTemplates::PropertyKey& key) const override;
    void setValue(MediaParameters& record, const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    void randomise(MediaParameters& record) override;
    // The clip's thumbnail; null while the provider has none.
    QIcon getIcon(const MediaParameters& record, const QSize& size) const override;

private:
    QUuid m_uuid;
    std::uint32_t m_clipId;
    MediaMetaDataProvider& m_provider;
};
