#include "support/test_application.h"

#include <QGuiApplication>

// The schedule views' headers measure text and their mouse helpers read the
// platform's double-click interval: both need a GUI application.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}
