// The program entry of the design application: starts it (program_entry.h)
// and runs the event loop. A failure while constructing ends the program
// with result 1.

#include "program_entry.h"

#include "appengine/app/vesko_app.h"

int main(int argc, char** argv)
{
    std::unique_ptr<VeskoApp> application = ProgramEntry::start(argc, argv);
    if (!application)
        return 1;
    const int result = VeskoApp::exec();
    ProgramEntry::finish(std::move(application), result);
    return result;
}
