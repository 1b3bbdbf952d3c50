#pragma once

// Live output: while a receiver object is installed (the controller
// communications on the GUI thread), the engine thread posts what it outputs
// to it as events; with none installed nothing leaves the engine. The
// receiver is one process-wide pointer, stored and read atomically.

class QObject;

namespace Dali {
class Command;
} // namespace Dali

namespace OutputLive {

// Null switches live output off. The object must outlive its installation.
void setLiveOutputReceiver(QObject* receiver);
bool isLiveOutputOn();
// The installed receiver, null while live output is off.
QObject* liveOutputReceiver();

// Posts a copy of the command to the receiver (OutputLive::DaliOutputEvent);
// nothing while live output is off.
void postDaliOutput(const Dali::Command& command);

} // namespace OutputLive
