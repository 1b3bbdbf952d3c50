#include "support/test_application.h"

#include <QGuiApplication>

// The drawing utilities need pixmaps and screens.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}
