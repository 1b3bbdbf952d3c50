/*
 * Carries a project through its life: checking the file's origin, opening or creating, saving and
 * closing. Opening unpacks the file into the working folder, loads the database from there,
 * converts an older one and then prepares and validates it in a transaction. Saving runs the other
 * way: it records the save in the project's history, updates the changed arrays in the working
 * folder and packs that folder into the file. The project object carries the database id between
 * these steps, and a failed open or creation sets it back to NO_ID.
 */
#include "project_file/project_session.h"

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/stream.h"
#include "archive/typed_access.h"
#include "model/core/project_provenance.h"
#include "model/core/provenance_record.h"
#include "pellin_core/diagnostics.h"
#include "project_file/build_info.h"
#include "project_file/build_stamp.h"
#include "project_file/default_objects.h"
#include "project_file/project_file_header.h"
#include "project_file/tarnel_editor_project.h"

#include <QObject>
#include <QSysInfo>


namespace {

QString databasePath(const TarnelEditorProject& project)
{
    return project.folderPath() + QLatin1Char('/') + QLatin1String(ProjectMembers::Database);
}

// Runs work in an edit transaction of its own and commits it.
void inTransaction(Archive::DatabaseId db, const std::function<void()>& work)
{
    // If work throws, commit is not reached and the exception goes on to the caller, so the
    // changes are kept either whole or not at all.
    Archive::EditContext edit(db);
    work();
    edit.commit();
}

} // namespace

int checkProjectFileOrigin(int headerResult, const ProjectFileHeader& header, const RunningProduct& running,
                           QString& error)
{
    // Zero and the negative results of the header read pass through unchanged, together with any
    // error text already set, so a truncated header stays distinguishable from a refused one.
    if (headerResult <= 0)
        return headerResult;
    int result = headerResult;
    if (header.productKind != 2) {
        error = QObject::tr("%1 cannot open %2 projects").arg(running.productName, running.siblingProductName);
        result = -1;
    }
    // The edition has to match exactly, except that edition 1 in developer mode takes any. A
    // version 3 header of product kind 2 is read as edition 1, so a program of edition 1 opens it
    // without developer mode.
    const bool editionAccepted = header.flavour == running.edition || (running.edition == 1 && running.developerMode);
    if (!editionAccepted) {
        auto name = [&](std::uint8_t edition) {
            // Only editions 1 to 4 are looked up. An older header can yield 0, which is shown as
            // "unknown".
            if (edition >= 1 && edition <= 4 && running.editionName)
                return running.editionName(edition);
            return QObject::tr("unknown");
        };
        error = QObject::tr("%1 cannot open %2 projects").arg(name(running.edition), name(header.flavour));
        result = -1;
    }
    return result;
}

Archive::DatabaseId createProjectDatabase()
{
    Archive::DatabaseInitialiser settings =
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever);
    // The database lives in the working folder, unpacked afresh from the
    // project file at every open: the save's sync of that file is what keeps
    // the user's work, not a sync of each array file before it is packed.
    settings.durability = Archive::FileDurability::WorkingCopy;
    return Archive::initialiseDatabase(settings, Tarnel::projectArrayDefinitions(), Archive::NO_ID);
}

bool openProject(TarnelEditorProject& project, const QString& filePath, const ProjectOpenHooks& hooks,
                 QString& error, ProgressHandler* progress)
{
    error.clear();
    const int extracted = project.extractFrom(filePath, progress);
    // The hook runs after the error text has been copied and before returning. No database has
    // been created yet, so there is none to clean up.
    if (extracted != WorkingFolder::Extracted) {
        error = project.errorText();
        if (hooks.notUnpacked)
            hooks.notUnpacked();
        return false;
    }
    return openUnpackedProject(project, hooks, error, progress);
}

bool openUnpackedProject(TarnelEditorProject& project, const ProjectOpenHooks& hooks, QString& error,
                         ProgressHandler* progress)
{
    error.clear();
    project.setProjectUuid(project.header().projectUuid);

    const Archive::DatabaseId db = createProjectDatabase();
    // The upgrade works on the project's database; a failed open leaves none.
    project.setDatabaseId(db);
    // Undoes the database on every early return and exception until keep is set. It is declared
    // before the edit contexts below, so an uncommitted edit is destroyed first, while its
    // database still exists.
    struct Cleanup
    {
        TarnelEditorProject& project;
        Archive::DatabaseId db;
        bool keep = false;
        ~Cleanup()
        {
            if (keep)
                return;
            Archive::cleanupDatabase(db);
            project.setDatabaseId(Archive::NO_ID);
        }
    } cleanup{project, db};

    Archive::OpenInitialiser load;
    load.path = databasePath(project);
    load.version = Tarnel::archiveVersion;
    load.progress = progress;
    load.hooks = hooks.databaseHooks;
    stampBuildInfo(load);
    project.prepareDatabaseLoad(load, false);
    try {
        // Fills load as well as the database: the file's version and header data are read from it
        // afterwards. The handler for a newer version uses that header data too, to tell the hook
        // which program saved the project.
        Archive::openDatabase(load, db);
    } catch (const Archive::version_exception&) {
        error = QObject::tr("The project was saved by a newer version of the program and cannot be opened.");
        if (hooks.newerArchive)
            hooks.newerArchive(readStoredProgramVersion(load.headerData));
        return false;
    } catch (const Archive::archive_exception& failure) {
        error = QObject::tr("The project's database could not be read (%1).").arg(QString::fromLatin1(failure.what()));
        return false;
    }
    project.setStoredVersion(readStoredProgramVersion(load.headerData));

    const quint16 storedVersion = load.fileVersion;
    try {
        // A converted project differs from its file: it opens modified, so
        // that closing it offers to save the conversion.
        bool upgraded = false;
        // A stored version of 0 is left out of the conversion, as is the current one. Any other
        // version goes through the upgrade hook, if there is one.
        if (storedVersion != Tarnel::archiveVersion && storedVersion != 0) {
            // Declining here returns false with the error text still empty, which lets the caller
            // tell a refusal from a failure.
            if (hooks.beforeUpgrade && !hooks.beforeUpgrade(project, storedVersion))
                return false;
            Archive::EditContext edit(db);
            // Zero means success. Any other result returns before the commit, so the edit's
            // changes are dropped and the cleanup then removes the database.
            const int result = hooks.upgrade ? hooks.upgrade(project, storedVersion) : 0;
            if (result != 0) {
                error = QObject::tr("The project could not be converted from its older version.");
                return false;
            }
            edit.commit();
            // Without an upgrade hook nothing was converted, so the project is not marked as
            // modified on that account.
            upgraded = hooks.upgrade != nullptr;
        }
        bool repaired = false;
        // The order matters: the product's objects are prepared first, then missing default
        // objects are added, and validation runs last so that it sees the complete set. Its result
        // reports whether it repaired anything.
        inTransaction(db, [&] {
            if (hooks.prepare)
                hooks.prepare(project, false);
            ensureDefaultObjects(db);
            if (hooks.validate)
                repaired = hooks.validate(project);
        });
        // Set only once the transaction has been committed; from here on the open database belongs
        // to the project.
        cleanup.keep = true;
        project.setModified(repaired || upgraded);
        if (hooks.notices && !load.notices.isEmpty())
            hooks.notices(load.notices);
        return true;
    } catch (const std::exception& failure) {
        // The edit transaction went with its scope: nothing of a failed
        // upgrade stays.
        error = QString::fromLatin1(failure.what());
        return false;
    }
}

bool createProject(TarnelEditorProject& project, const TarnelProjectInitialiser& initialiser, QString& error,
                   const Archive::Notifier* databaseHooks, const ProjectOpenHooks* hooks)
{
    error.clear();
    project.setProjectUuid(initialiser.projectUuid);
    // The working folder has to exist before the database, whose path lies inside it. A failure
    // here returns with no database created.
    if (!project.open(initialiser.projectUuid, QString(), nullptr)) {
        error = project.errorText();
        return false;
    }
    const Archive::DatabaseId db = createProjectDatabase();
    try {
        Archive::OpenInitialiser load;
        load.path = databasePath(project);
        load.version = Tarnel::archiveVersion;
        // Asks for a new database in place of loading a stored one.
        load.openExisting = 0;
        load.hooks = databaseHooks;
        stampBuildInfo(load);
        project.prepareDatabaseLoad(load, true);
        Archive::openDatabase(load, db);
        inTransaction(db, [&] {
            if (hooks && hooks->prepare) {
                // The product's objects go into the new database, not the current one.
                project.setDatabaseId(db);
                // The flag true tells the hook that the project is new; opening an existing one
                // passes false.
                hooks->prepare(project, true);
            }
            ensureDefaultObjects(db);
            initialiseNewProject(db, initialiser);
            if (hooks && hooks->initialise)
                hooks->initialise(project, initialiser);
        });
    } catch (const std::exception& failure) {
        // The id may already have been handed to the project for the prepare hook, so it is reset
        // along with the database's removal and no stale id remains.
        Archive::cleanupDatabase(db);
        project.setDatabaseId(Archive::NO_ID);
        error = QString::fromLatin1(failure.what());
        return false;
    }
    project.setDatabaseId(db);
    // Nothing has been written to a project file yet, so a new project starts out as modified.
    project.setModified(true);
    return true;
}

bool saveProject(TarnelEditorProject& project, const QString& filePath, QString& error, ProgressHandler* progress,
                 QStringList* notices)
{
    error.clear();
    const Archive::DatabaseId db = project.getDatabaseId();
    try {
        // The save's own entry in the project's history; its revision goes
        // into the header.
        inTransaction(db, [&] {
            // Saving an unmodified project adds no history entry and keeps the header's revision,
            // but the file is still written.
            if (!project.isModified())
                return;
            auto provenance = Archive::editObject<ProjectProvenance>(ProjectProvenance::SingletonId, db);
            if (!provenance)
                return;
            provenance->addRecord(ProvenanceRecord(runningProgramVersion(), BuildInfo::commit(),
                                                   Tarnel::archiveVersion, QSysInfo::prettyProductName()));
            // Has to be set before project.save, so that the file's header carries the revision of
            // the entry just added.
            project.header().saveRevision = provenance->getLatestRevision();
        });
        // Only the arrays that changed: the others' files in the working
        // folder are current already.
        Archive::updateDatabase(db);
        // Taken from the database even when the caller wants no notices, so they do not wait there
        // for a later save.
        const QStringList setAside = Archive::takeDatabaseSaveNotices(db);
        if (notices)
            *notices = setAside;
    } catch (const Archive::archive_exception& failure) {
        // The database's own account of the failure is preferred, but it is asked for only while
        // the database is open; otherwise the exception's text is shown.
        const QString reason = Archive::isDatabaseOpen(db) ? Archive::getDatabaseSaveFailure(db) : QString();
        error = QObject::tr("The project's database could not be written (%1).")
                    .arg(reason.isEmpty() ? QString::fromLatin1(failure.what()) : reason);
        return false;
    }
    if (!project.save(filePath, progress)) {
        error = project.errorText();
        return false;
    }
    // The new path and the unmodified state are set only after packing succeeded, so a failed save
    // does not move the project to a file that was not written.
    project.setFilePath(filePath);
    project.setModified(false);
    return true;
}

void closeProject(TarnelEditorProject& project)
{
    // Discards the database without saving it. A second call does no harm, since it finds NO_ID
    // and skips the cleanup.
    const Archive::DatabaseId db = project.getDatabaseId();
    if (db != Archive::NO_ID && Archive::isDatabaseOpen(db))
        Archive::cleanupDatabase(db);
    project.setDatabaseId(Archive::NO_ID);
}
