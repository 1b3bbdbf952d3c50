#pragma once

// The start of the design application as main() makes it: Qt Quick's style
// and graphics interface, the application object, and the choice of the
// Quick scenes' graphics. Shared by the program and by the test of the
// program as it ships, so that both start it the same way.

#include <memory>

class VeskoApp;

namespace ProgramEntry {

// Everything main() does before the event loop runs; null when the
// application object could not be made (the program then ends with 1).
std::unique_ptr<VeskoApp> start(int& argc, char** argv);

// Everything main() does after the event loop: the program's own end, then
// the application object's teardown within a deadline (teardown_deadline.h),
// so that a host-name lookup still in flight never holds the quit.
void finish(std::unique_ptr<VeskoApp> application, int result);

} // namespace ProgramEntry
