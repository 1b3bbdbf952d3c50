#pragma once

// What the upload helper is given of the application: the engine's services
// and the open project of the shell, reached when the helper asks (the
// project may change while the program runs, never while the modal helper
// does).

#include "helpers/upload_project/upload_project_services.h"

class PellinApp;
class VeskoAppEngine;

UploadProjectServices makeUploadProjectServices(VeskoAppEngine& engine, PellinApp& application);
