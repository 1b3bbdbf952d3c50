#include "support/test_application.h"

#include <QGuiApplication>

// Thumbnails are pictures and icons: the media tests run with a GUI
// application on the headless platform.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}
