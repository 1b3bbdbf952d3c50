#include "support/test_application.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// A test executable that paints, or shows widgets, defines its own stronger
// version returning a QGuiApplication or a QApplication.
__attribute__((weak)) std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Every test executable runs with a Qt application object, so code that needs
// an event loop, timers or translations behaves as it does in the program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Headless unless told otherwise (CTest sets it too).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = TestSupport::makeTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
