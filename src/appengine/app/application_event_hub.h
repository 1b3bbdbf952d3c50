#pragma once

// The application object's table of the events other parts of the program
// post to it (helpers, editors, other threads): each known event is handed to
// the service that acts on it, on the GUI thread.

class PellinApp;
class QEvent;
class VeskoAppEngine;

// True when the event was consumed; false leaves it to the application
// shell (also for events handled here that the shell sees too). The engine
// is null before launch: events for its services are then ignored.
bool dispatchApplicationEvent(QEvent* event, PellinApp& application, VeskoAppEngine* engine);
