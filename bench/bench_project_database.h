#pragma once

// A project database with the program's array table in a temporary folder,
// the current database while it lives, with the default crossfade paths and
// dimmer curves every engine project has: where the engine benchmarks build
// their projects.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/register_project_model_types.h"

#include <QTemporaryDir>

class BenchProjectDatabase
{
public:
    // A benchmark that measures beyond a project's limits hands a table of
    // its own (the program's with one capacity raised).
    explicit BenchProjectDatabase(const Archive::ArrayInitialiser* arrays = Tarnel::projectArrayDefinitions())
    {
        static const bool registered = (Tarnel::registerProjectModelTypes(), true);
        (void)registered;
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            arrays);
        Archive::setCurrentDatabase(m_db);
        Archive::OpenInitialiser open;
        open.path = m_folder.filePath("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, m_db);
        Archive::EditContext edit;
        CrossfadePath::createDefaults(m_db);
        DimmerCurve::createDefaults(m_db);
        edit.commit();
    }
    ~BenchProjectDatabase() { Archive::cleanupDatabase(m_db); }
    BenchProjectDatabase(const BenchProjectDatabase&) = delete;
    BenchProjectDatabase& operator=(const BenchProjectDatabase&) = delete;

    QString folder() const { return m_folder.path(); }
    Archive::DatabaseId id() const { return m_db; }

private:
    QTemporaryDir m_folder;
    Archive::DatabaseId m_db = Archive::NO_ID;
};
