#pragma once

// The properties of the selected media clips: their common name, which the
// user can change (an empty one gives them back their file names), and the
// read-only metadata of their files as the metadata cache knows it (format,
// picture size, duration, frame rate, bit rate). Several clips show the
// metadata of the highest id that has any; none known leaves those fields
// empty. Action 0 is "Delete", which deletes the selected clips as one
// undoable step (clips in use stay, the user told or asked); it is enabled
// while clips are selected.

#include "property_models/common_value.h"
#include "property_models/property_edit_services.h"
#include "property_models/vesko_property_model.h"

#include "media/media_meta_data.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;

class MediaClipPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Name = 0,
        Format = 1,
        Resolution = 2,
        Duration = 3,
        FrameRate = 4,
        Bitrate = 5,
    };
    // What the cache knows of a clip, never waiting; nothing for a clip it
    // has no record of or whose record is empty.
    using MetaDataLookup = std::function<std::optional<MediaMetaData>(std::uint32_t clipId)>;

    struct Summary
    {
        CommonValue<QString> name;
        CommonValue<bool> defaultName;
        CommonValue<QString> format;
        CommonValue<QString> resolution;
        CommonValue<std::chrono::milliseconds> duration;
        CommonValue<double> frameRate;
        CommonValue<double> bitrate;
    };

    enum ActionIndex : int { DeleteAction = 0 };

    MediaClipPropertyModel(const PropertyEditServices& services, MetaDataLookup metaData, QObject* parent = nullptr);
    ~MediaClipPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // Only the name is written.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    void updateIcons() override;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After a commit of the media-clip array: only while clips are selected.
    void onClipsChanged();
    void refreshSelection() override;

private:
    Summary summarise() const;
    void refresh();
    bool setName(const QString& name);
    void deleteSelectedClips();

    PropertyEditServices m_services;
    MetaDataLookup m_metaData;
    Summary m_summary;
    std::unique_ptr<QAction> m_delete;
};
