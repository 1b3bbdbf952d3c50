#pragma once

// The application object of a test executable. The shared main makes a
// QCoreApplication; an executable that needs a GUI application defines this
// function itself (once, in one of its sources) and its definition wins.

#include <QCoreApplication>

#include <memory>

namespace TestSupport {

std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv);

} // namespace TestSupport
