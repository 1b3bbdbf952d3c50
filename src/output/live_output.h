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

// The scheduler slice a receiver's thread asks for while it is installed.
inline constexpr unsigned ReceiverTimeSliceMicroseconds = 100;

// Null switches live output off. The object must outlive its installation.
// Installed from its own thread, the receiver's thread asks for short
// scheduler slices (Thread::_setTimeSliceMe) until live output goes off.
void setLiveOutputReceiver(QObject* receiver);
bool isLiveOutputOn();
// The installed receiver, null while live output is off.
QObject* liveOutputReceiver();

// Posts a copy of the command to the receiver (OutputLive::DaliOutputEvent);
// nothing while live output is off.
void postDaliOutput(const Dali::Command& command);

} // namespace OutputLive
