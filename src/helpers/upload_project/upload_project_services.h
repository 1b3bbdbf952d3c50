#pragma once

// What the upload helper takes from the application: the controller
// communications, the cloud facade, the controller panel's model, and the
// open project reached through functions (the helpers sit below the
// application, which owns the project).

#include "helpers/set_node_clock_page.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <set>

class ControllerPropertyModel;
class NodeController;
class ProgressHandler;
class QIODevice;
class VeskoCloudFacade;

struct UploadProjectServices
{
    // Writes the controller copy of the open project into the device: the
    // project-file header first when asked for, and without the resources the
    // controller holds already. False with the reason in error on failure.
    using ExportProject = std::function<bool(const std::set<QUuid>& onController, bool withHeader, QIODevice& device,
                                             ProgressHandler& progress, QString& error)>;

    NodeController& nodes;
    VeskoCloudFacade& cloud;
    ControllerPropertyModel& controllers;
    ExportProject exportProject;
    // The open project's identity (null without a project).
    std::function<QUuid()> projectUuid;
    // The open project's file base name, the translated "unnamed" for one
    // never saved.
    std::function<QString()> projectName;
    // The computer's time in its zone; empty: the system clock.
    SetNodeClockPage::Now now;
};
