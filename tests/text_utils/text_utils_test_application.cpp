#include "support/test_application.h"

#include <QApplication>

// The universe-range tests type into line edits: a widget application,
// offscreen like every test.
std::unique_ptr<QCoreApplication> TestSupport::makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}
