#include "support/test_application.h"

#include <QGuiApplication>

// Theme previews are pixmaps and themes run in the QML engine with Qt Quick
// items: both need a GUI application.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}
