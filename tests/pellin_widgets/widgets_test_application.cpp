#include "support/test_application.h"

#include <QApplication>

// The framework's tests paint and, later, show widgets.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
