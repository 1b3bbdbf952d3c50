#pragma once

// A project file written as the running program writes one: created with the
// application's hooks, filled by the benchmark inside its database, then
// saved, for benchmarks that open it in the real program afterwards.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "archive/access.h"
#include "pellin_core/message_handler.h"
#include "project_file/project_session.h"

#include <QString>
#include <QUuid>

#include <functional>

namespace BenchSupport {

inline bool writeProgramProject(VeskoAppEngine& engine, const QString& path,
                                const std::function<void(Archive::DatabaseId)>& fill = {})
{
    class Silent : public MessageHandler
    {
    public:
        void handleStringMessage(const QString&) override {}
    };
    VeskoProject project(engine.services().flavour(), false);
    VeskoProjectInitialiser initialiser;
    initialiser.projectUuid = QUuid::createUuid();
    QString error;
    ProjectOpenHooks hooks = VeskoLifeCycle::openHooks(&engine, engine.services().flavour());
    if (!createProject(project, initialiser, error, nullptr, &hooks))
        return false;
    if (fill) {
        Archive::setCurrentDatabase(project.getDatabaseId());
        fill(project.getDatabaseId());
    }
    Silent silent;
    const bool saved =
        project.prepareForSave(path, engine.sceneEditor().get(), silent) && saveProject(project, path, error, nullptr);
    Archive::setCurrentDatabase(Archive::NO_ID);
    closeProject(project);
    return saved;
}

} // namespace BenchSupport
