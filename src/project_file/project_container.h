#pragma once

// The container of a project file: a gzip-compressed tar of the working
// folder's database folder "archive.tarn", its "resources" and, when present,
// its "custom_certificate". A controller package also carries the
// controller's cue lists, the rendered matrix effects and a ".migration"
// record. Every member that cannot be added fails the save.

#include "archive/archive_error.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <set>

class FileArchive;
class ProgressHandler;
class QIODevice;

struct ProjectSaveOptions
{
    // The controller a package is made for; -1 for a project file.
    std::int32_t controllerId = -1;
    // Written into the package's ".migration" record.
    std::int32_t migrationValue = 0;
    // The frame files the controller already holds: they go as empty members.
    std::set<QUuid> knownFrames;
};

// Writes the container of the working folder onto the device (after the
// header). False with the error text set when anything failed or the user
// cancelled through the progress handler.
bool writeProjectContainer(const QString& workingFolder, QIODevice& device, Archive::DatabaseId databaseId,
                           const ProjectSaveOptions& options, QString& error, ProgressHandler* progress);

// Adds the frame arrays the controller renders as "framearrays/{uuid}.fa"
// members; true without frame arrays or for a controller that takes none.
bool addMatrixEffects(const QString& workingFolder, FileArchive& archive, Archive::ObjectId controllerId,
                      const std::set<QUuid>& knownFrames, Archive::DatabaseId databaseId, QString& error,
                      ProgressHandler* progress);
