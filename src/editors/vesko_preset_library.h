#pragma once

// The preset templates of the scene editor: the built-in effects plus one for
// every media clip and static scene of the open project.

#include <QObject>

class MediaMetaDataProvider;

class VeskoPresetLibrary : public QObject
{
    Q_OBJECT

public:
    explicit VeskoPresetLibrary(MediaMetaDataProvider& media, QObject* parent = nullptr);
    ~VeskoPresetLibrary() override;


signals:
    void presetDataChanged();

private:
    MediaMetaDataProvider& m_media;
};
