#pragma once

// Live output: while a receiver object is installed (the controller
// communications on the GUI thread), the engine thread posts what it outputs
// to it as events; with none installed nothing leaves the engine. The
// receiver is one process-wide pointer, stored and read atomically.

#include <cstdint>

class QObject;

namespace Dali {
class Command;
} // namespace Dali

namespace OutputLive {

// The scheduler slice a receiver's thread asks for while it is installed.
inline constexpr unsigned ReceiverTimeSliceMicroseconds = 100;

// How a receiver installed from its own thread is scheduled until live
// output goes off: short scheduler slices of the normal policy
// (Thread::_setTimeSliceMe), or real-time where the process may
// (Thread::_setRealTimeMe, else the short slices): the program's receiver,
// whose thread must take each tick's frames on time even with every
// processor busy.
enum class ReceiverScheduling { ShortSlices, RealTime };

// Null switches live output off. The object must outlive its installation.
void setLiveOutputReceiver(QObject* receiver, ReceiverScheduling scheduling = ReceiverScheduling::ShortSlices);
bool isLiveOutputOn();
// The installed receiver, null while live output is off.
QObject* liveOutputReceiver();

// Posts a copy of the command to the receiver (OutputLive::DaliOutputEvent);
// nothing while live output is off.
void postDaliOutput(const Dali::Command& command);

// DALI levels are sent once, when they change: a controller that takes live
// output anew (its session back after a drop, a log-in again) holds none of
// those sent before, and went back to its own playback meanwhile. Its
// receiver counts such a renewal; the engine, seeing the count move on,
// sends the levels it plays again.
void renewDaliOutput();
std::uint64_t daliOutputRenewals();

} // namespace OutputLive
