#include "support/test_application.h"

#include <QGuiApplication>

// The preset thumbnails are pixmaps, and the waits of the timeline builder
// show the wait cursor: both need a GUI application.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}
