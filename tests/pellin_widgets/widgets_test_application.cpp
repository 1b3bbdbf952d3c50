#include "pellin_widgets/shell_test_app.h"
#include "support/test_application.h"

// The framework's tests paint and show widgets, and drive the project life
// cycle through a small application derived from the framework's own.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<ShellTest::TestApp>(argc, argv);
}
