#pragma once

// The kinds of touch station a project can contain (wall panels of a given
// screen, the touch app on a mobile device), read once from the JSON files
// the application carries under ":/station_models". Kept in file-name order
// and by key; handed out by pointer for the life of the library.
//
// The files are read as outside input: bounded in size, every field checked,
// a file that fails any check left out without a message.

#include "model/stations/station_model.h"

#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class StationLibraryModel;

class StationModelLibrary
{
public:
    static constexpr qint64 MaxModelFileBytes = 64 * 1024;
    static constexpr int MaxModelFiles = 256;

    // `folder`: where the model files are; the application's resources when
    // empty.
    explicit StationModelLibrary(const QString& folder = QString());
    ~StationModelLibrary();
    StationModelLibrary(const StationModelLibrary&) = delete;
    StationModelLibrary& operator=(const StationModelLibrary&) = delete;

    static std::optional<StationModel> parseModel(const QString& path);

    // Null for an unknown key.
    const StationModel* findModel(const QUuid& key) const;
    // Null for a position outside 0 .. count - 1.
    const StationModel* modelAt(int position) const;
    int count() const { return static_cast<int>(m_models.size()); }
    StationLibraryModel& listModel() { return *m_listModel; }

private:
    void loadModels(const QString& folder);

    std::vector<std::unique_ptr<StationModel>> m_models;
    std::map<QUuid, const StationModel*> m_byKey;
    std::unique_ptr<StationLibraryModel> m_listModel;
};
