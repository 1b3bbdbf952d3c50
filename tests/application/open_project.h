#pragma once

// A new application project with its database open and current, made as the
// application makes one (the edition's features and the run-time objects
// before the default objects), or a saved one opened as the application
// opens it, and closed again at the end. A test that
// activates it sets `beforeClose` to deactivate it first: an active project's
// runtime threads still read its database, so it is never closed under them.

#include "appengine/app/runtime_singletons.h"
#include "appengine/app/vesko_project.h"
#include "appengine/flavours/flavour_definition.h"
#include "archive/access.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace AppTest {

struct OpenProject
{
    explicit OpenProject(const FlavourDefinition& flavour) : project(flavour, false)
    {
        TarnelProjectInitialiser initialiser;
        initialiser.projectUuid = QUuid::createUuid();
        const ProjectOpenHooks hooks = openHooks(flavour);
        QString error;
        created = createProject(project, initialiser, error, nullptr, &hooks);
        EXPECT_TRUE(created) << error.toStdString();
        Archive::setCurrentDatabase(project.getDatabaseId());
    }
    // The project saved in `file`.
    OpenProject(const FlavourDefinition& flavour, const QString& file) : project(flavour, false)
    {
        QString error;
        created = openProject(project, file, openHooks(flavour), error, nullptr);
        EXPECT_TRUE(created) << error.toStdString();
        Archive::setCurrentDatabase(project.getDatabaseId());
    }
    ~OpenProject()
    {
        if (beforeClose)
            beforeClose();
        Archive::setCurrentDatabase(Archive::NO_ID);
        closeProject(project);
    }

    Archive::DatabaseId db() const { return project.getDatabaseId(); }
    static ProjectOpenHooks openHooks(const FlavourDefinition& flavour)
    {
        ProjectOpenHooks hooks;
        hooks.prepare = [&flavour](TarnelEditorProject& opened, bool) {
            ensureEditionFeatures(opened.getDatabaseId(), flavour);
            ensureRuntimeSingletons(opened.getDatabaseId());
        };
        return hooks;
    }

    VeskoProject project;
    bool created = false;
    std::function<void()> beforeClose;
};

} // namespace AppTest
