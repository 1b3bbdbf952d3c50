#pragma once

// Opening, creating and saving a project: the steps between the working
// folder, the project database and the project file, for the application's
// open and save commands.
//
// Open: unpack the file into the working folder, create the project database
// from the project table, load it with the project's legacy record, refuse a
// newer archive version, run the upgrade of an older one inside one edit
// transaction (committed when the upgrade returns 0, abandoned when it throws
// an archive error), then ensure the project's default objects.
// Save: write the database into the working folder, then the project file
// through the working folder's atomic save.

#include "archive/archive_error.h"
#include "pellin_core/software_version.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace Archive {
struct Notifier;
} // namespace Archive

class ProgressHandler;
class ProjectFileHeader;
class TarnelEditorProject;
class TarnelProjectInitialiser;

// Who is opening: what the header check compares a file with, and the names
// its message uses.
struct RunningProduct
{
    QString productName;
    QString siblingProductName;
    std::uint8_t edition = 1;
    bool developerMode = false;
    // The name of an edition by its number; "unknown" for others.
    std::function<QString(std::uint8_t)> editionName;
};

// The application's checks after a header was read: product kind 2 and the
// running edition (any edition in developer mode of edition 1). Passes a
// result of 0 or less on unchanged; -1 with "%1 cannot open %2 projects".
int checkProjectFileOrigin(int headerResult, const ProjectFileHeader& header, const RunningProduct& running,
                           QString& error);

struct ProjectOpenHooks
{
    // Asked before an older archive is upgraded (the application offers a
    // backup copy here); false cancels the open.
    std::function<bool(TarnelEditorProject& project, quint16 storedVersion)> beforeUpgrade;
    // Converts an archive of an older version; runs inside one edit
    // transaction, committed when it returns 0. None: older archives open as read.
    std::function<int(TarnelEditorProject& project, quint16 storedVersion)> upgrade;
    // Told when the file was written by a newer program (the open fails), with
    // that program's version when the file names it.
    std::function<void(const SoftwareVersion& writtenBy)> newerArchive;
    // The product's own objects, in the transaction that ensures the default
    // objects and before them, for a new and an opened project alike.
    std::function<void(TarnelEditorProject& project, bool newProject)> prepare;
    // Validation of an opened project, after the default objects, in the same
    // transaction; true when it repaired anything (the project then opens
    // modified).
    std::function<bool(TarnelEditorProject& project)> validate;
    // The product's content of a new project, after the editor layer's
    // defaults and in the same transaction; a throw fails the creation.
    std::function<void(TarnelEditorProject& project, const TarnelProjectInitialiser& initialiser)> initialise;
    // Copied into the project's database when it is loaded (its remote-edit
    // notification, for one); must outlive the open call only.
    const Archive::Notifier* databaseHooks = nullptr;
    // Told when the open failed before the file's contents were read: the
    // file missing or unreadable, or its working folder held by another
    // copy of the program. Such a file may open another time as it is.
    std::function<void()> notUnpacked;
    // Told, after an open that succeeded, what of the project's database was
    // not read as it stands (an array found in two forms, a file that could
    // not be read), one text per finding.
    std::function<void(const QStringList& notices)> notices;
};

// Creates an empty project database from the project table; its id.
Archive::DatabaseId createProjectDatabase();

// Opens the project file into the project (which must be new). False with
// the error text set on failure; an open the user declined (a locked folder
// they chose not to break, a cancelled upgrade) fails with an empty text.
bool openProject(TarnelEditorProject& project, const QString& filePath, const ProjectOpenHooks& hooks,
                 QString& error, ProgressHandler* progress);
// The part of openProject after the file was unpacked into the project's
// working folder (extractFrom returned Extracted): its database read,
// upgraded and checked.
bool openUnpackedProject(TarnelEditorProject& project, const ProjectOpenHooks& hooks, QString& error,
                         ProgressHandler* progress);

// Starts a new, unsaved project with its initial content and default objects.
// Of the hooks only prepare is used.
bool createProject(TarnelEditorProject& project, const TarnelProjectInitialiser& initialiser, QString& error,
                   const Archive::Notifier* databaseHooks = nullptr, const ProjectOpenHooks* hooks = nullptr);

// Writes the database into the working folder and the project file to the
// path (which becomes the project's file path). A save of a modified project
// adds its entry to the project's history; an unchanged one adds none. The previous file stays
// whole until the new one is complete.
// `notices`, when given, receives in words the files of the database that the
// save found and did not write, and where it kept them.
bool saveProject(TarnelEditorProject& project, const QString& filePath, QString& error,
                 ProgressHandler* progress = nullptr, QStringList* notices = nullptr);

// Drops the project database; the working folder goes with the project object.
void closeProject(TarnelEditorProject& project);
