#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test executable runs with a Qt application object, so code that needs
// an event loop, timers or translations behaves as it does in the program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
