#pragma once

// The editor's project class: dates working folders by their database's
// marker file, keeps the record that loaders of older archives fill for the
// upgrade, and removes stale cached data before a project file is unpacked
// again into a folder left by an earlier opening.

#include "project_file/tarnel_base_project.h"

#include <QStringList>

#include <memory>

class LegacyStreamedData;

class TarnelEditorProject : public TarnelBaseProject
{
public:
    TarnelEditorProject(std::uint8_t productKind, std::uint8_t edition, bool keepFolder);
    ~TarnelEditorProject() override;

    // The modification time of "archive.tarn/.tarnel_project"; null without one.
    QDateTime workingFolderTimestamp(const QString& folder) const override;
    // An existing archive gets a fresh legacy record, handed to its loaders.
    void prepareDatabaseLoad(Archive::OpenInitialiser& load, bool newProject) override;

    // What the loaders of the last load set aside; null before a load of an
    // existing archive.
    const std::shared_ptr<LegacyStreamedData>& legacyData() const { return m_legacyData; }

    // Removes each named entry of the folder, in order. At the first that
    // cannot be removed: "Failed to remove old cached data" and true.
    static bool removeCachedData(const QString& folder, const QStringList& names, QString& error);

private:
    std::shared_ptr<LegacyStreamedData> m_legacyData;
};
