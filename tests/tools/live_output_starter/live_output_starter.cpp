// A user at the real program, loaded into it with LD_PRELOAD by the
// benchmark of its start to the first live-output frame: the program keeps
// no live-output state across starts and has no option to start it, so this
// plays the two clicks a user makes once the project is on screen, as soon
// as the program offers them. It presses the simulation's Play button, then
// switches Live Output on. While the project's controller is not usable yet
// the program leads the user through its live-output helper; this presses
// the helper's Finish as soon as it is enabled (the controller reached and
// running the project). Nothing of the program is changed: it finds the
// widgets by the names and the text a user sees, and says on the standard
// error what it pressed and when (the monotonic clock's milliseconds, as the
// program's start-up trace gives its steps), so that a benchmark can split
// its time and one that waits in vain can tell why.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

// How often it looks again: a user's eye is slower, a busier poll would take
// the program's main thread from the start it times.
constexpr int LookIntervalMs = 4;

QWidget* shownWidgetNamed(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible() && widget->isEnabled())
            return widget;
    }
    return nullptr;
}

QAction* liveOutputAction()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<QToolButton*>(widget);
        if (button && button->defaultAction() && button->defaultAction()->text() == QLatin1String("Live Output"))
            return button->defaultAction();
    }
    return nullptr;
}

void say(const char* what)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "live output starter: %s %.3f\n", what, double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
}

// Play, then Live Output; then Finish in the helper until the switch's
// handling returned (its action is checked already while the helper runs).
void startLooking()
{
    auto* look = new QTimer(qApp);
    look->setInterval(LookIntervalMs);
    QObject::connect(look, &QTimer::timeout, look, [look, played = false]() mutable {
        if (!played) {
            auto* play = qobject_cast<QAbstractButton*>(shownWidgetNamed(QStringLiteral("simulationPlayButton")));
            QAction* action = liveOutputAction();
            if (!play || !action)
                return;
            play->click();
            say("Play pressed");
            played = true;
            // Switched on from a turn of its own: while the helper runs its
            // dialog there, this timer keeps looking for Finish.
            QTimer::singleShot(0, action, [action, look] {
                action->trigger();
                look->stop();
                say(action->isChecked() ? "live output on" : "live output left off");
            });
            return;
        }
        if (auto* finish = qobject_cast<QAbstractButton*>(shownWidgetNamed(QStringLiteral("finishButton")))) {
            say("Finish pressed");
            finish->click();
        }
    });
    look->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startLooking)
