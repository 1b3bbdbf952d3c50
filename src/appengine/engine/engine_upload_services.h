#pragma once

// What the upload helper is given of the application: the controller
// communications, the cloud facade and the controller panel's model of the
// engine, and the open project of the shell, reached when the helper asks
// (the project may change while the program runs, never while the modal
// helper does). The scene editor, when there is one, gives the custom
// colours the controller copy stores, as a save does.

#include "helpers/upload_project/upload_project_services.h"

class ControllerPropertyModel;
class NodeController;
class PellinApp;
class SceneEditor;
class VeskoCloudFacade;

UploadProjectServices makeUploadProjectServices(NodeController& nodes, VeskoCloudFacade& cloud,
                                                ControllerPropertyModel& controllers, const SceneEditor* sceneEditor,
                                                PellinApp& application);
