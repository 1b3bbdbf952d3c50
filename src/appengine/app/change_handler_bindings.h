#pragma once

// The application's routing table from the open project's edits to the
// engine: one relay per watched object (the fifteen singletons and controller
// 0, first) and per watched array. Each handler asks for the engine when it
// runs and does nothing while there is none.

#include "pellin_widgets/app/pellin_app.h"

#include <QList>

#include <functional>

class VeskoAppEngine;

QList<PellinApp::TransponderBinding> makeChangeHandlerBindings(std::function<VeskoAppEngine*()> engine);
