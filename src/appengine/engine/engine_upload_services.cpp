/*
 * Builds the bundle of services the upload helper works with: its three callbacks look up the open
 * project anew at each call, through one shared check, and give their own answer when there is
 * none. They hold the application by reference and the scene editor as a plain pointer, so both
 * must outlive the bundle.
 */
#include "appengine/engine/engine_upload_services.h"

#include "appengine/app/vesko_project.h"
#include "archive/access.h"
#include "pellin_widgets/app/pellin_app.h"
#include "project_file/project_file_header.h"

#include <QCoreApplication>

namespace {

VeskoProject* openProject(PellinApp& application)
{
    // The cast gives null both for no project and for a project of another type; a project whose
    // database has no id counts as not open too.
    auto* open = dynamic_cast<VeskoProject*>(application.project());
    return open && open->getDatabaseId() != Archive::NO_ID ? open : nullptr;
}

} // namespace

UploadProjectServices makeUploadProjectServices(NodeController& nodes, VeskoCloudFacade& cloud,
                                                ControllerPropertyModel& controllers, const SceneEditor* sceneEditor,
                                                PellinApp& application)
{
    UploadProjectServices services{nodes, cloud, controllers, {}, {}, {}, {}};
    services.exportProject = [sceneEditor, &application](const std::set<QUuid>& onController, bool withHeader,
                                                         QIODevice& device, ProgressHandler& progress, QString& error) {
        VeskoProject* open = openProject(application);
        if (!open) {
            error = QCoreApplication::translate("UploadProjectHelper", "No project is open.");
            return false;
        }
        ProjectArchiveDescriptor descriptor;
        descriptor.controllerId = 0;
        descriptor.resourceKindMask = 38;
        descriptor.firstKeys = onController;
        const ProjectFileHeader header = open->controllerCopyHeader();
        return open->exportCopy(descriptor, device, withHeader ? &header : nullptr, sceneEditor, error, &progress);
    };
    services.projectUuid = [&application] {
        VeskoProject* open = openProject(application);
        // A null UUID stands for no open project.
        return open ? Archive::getDatabaseUniqueId(open->getDatabaseId()) : QUuid();
    };
    services.projectName = [&application] {
        VeskoProject* open = openProject(application);
        return VeskoProject::displayName(open ? open->filePath() : QString());
    };
    return services;
}
