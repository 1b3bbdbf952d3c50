#pragma once

// The program's start-up: the work it leaves until the main window is on
// screen, and where it spends its time, for the start-up benchmark and for
// a developer looking into a slow start: with the environment
// variable KIVORRA_STARTUP_TRACE set, each step of the start prints one line
// "startup: <step> <milliseconds>" to standard error, the milliseconds read
// from the monotonic clock (the clock a parent process starting the program
// reads too), the first paint of the main window prints the step
// "main window painted" and the plan's first paint with the first project
// opened "plan painted", and the project's controller card first showing
// it connected "controller connected". The quit is traced the same way,
// one line "quit: <step> <milliseconds>" for each of its steps: the request,
// each step of the project's close, the project closed, the event loop
// left, the engine destroyed, the settings written and the application
// object destroyed (the process's end after that is what its parent sees).
// Without the variable nothing is printed.

#include <QObject>

#include <functional>

class QAbstractItemModel;
class QString;
class QWidget;

namespace StartupTrace {

bool enabled();
// Prints the step with the time now.
void mark(const char* step);
// Prints the quit's step with the time now.
void markQuit(const QString& step);
// Marks "main window painted" on the window's first paint.
void watchFirstPaint(QWidget& window);
// Marks the step once the widget has painted itself the next time: the
// step is printed after the widget's own paint handler ran, when what it
// draws is in the window's image.
void markNextPaint(QWidget& widget, const char* step);
// Marks the step once a row of the model first shows `text` in `role` (of
// its first column): at once when one does already, else at the change
// that makes one show it. Nothing is watched unless the trace is on.
void markWhenShown(QAbstractItemModel& model, int role, const QString& text, const char* step);
// Runs the work once the window has been painted for the first time and the
// painting sent to the screen: as the event that painted it has been
// handled, so that the window is on screen before it.
void afterFirstPaint(QWidget& window, std::function<void()> work);

} // namespace StartupTrace
