// A user at the real program, loaded into it with LD_PRELOAD by the tests
// that end the program in the middle of an upload and start it again: the
// program has no option to upload, so this plays what a user does once the
// project is on screen: it presses Upload Project, and in the helper, once
// the controller is connected and a moment has passed, Upload Project again, types the log-in when one is asked for (user "admin", the
// password in KIVORRA_UPLOAD_PASSWORD), and presses Finish on the outcome
// page. Nothing of the program is changed: it finds the widgets by the names
// and the text a user sees, and says on the standard error what it saw and
// pressed, one line each beginning "upload starter: ": "start page: ...",
// "log-in asked", "finished: ...", with the page's texts, so that a test can
// read what the program told the user.
//
// With KIVORRA_UPLOAD_STARTER_CLOSE set, the user closes the main window
// once the project is being sent (a moment after "Uploading project"
// shows), says "quit question: ..." with the texts of the question the
// program then asks ("closed with no question" when the window closed
// without one) and presses the button KIVORRA_UPLOAD_STARTER_CLOSE names.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int LookIntervalMs = 20;

template <class T = QWidget>
T* shownNamed(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible() && widget->isEnabled())
            if (auto* typed = qobject_cast<T*>(widget))
                return typed;
    }
    return nullptr;
}

QAction* uploadAction()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        for (QAction* action : widget->actions())
            if (action->objectName() == QLatin1String("controllerAction2"))
                return action;
    }
    for (QAction* action : qApp->findChildren<QAction*>(QStringLiteral("controllerAction2")))
        return action;
    return nullptr;
}

// The visible texts of the helper's page, in widget order.
QString pageTexts()
{
    QStringList texts;
    if (QWidget* content = shownNamed(QStringLiteral("helperWidgetContent"))) {
        for (QLabel* label : content->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
    }
    return texts.join(QStringLiteral(" | "));
}

QWidget* shownLoginWidget()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == QLatin1String("HelperLoginWidget"))
            return widget;
    return nullptr;
}

void say(const QString& what)
{
    std::fprintf(stderr, "upload starter: %s\n", what.toUtf8().constData());
    std::fflush(stderr);
}

// A user reads the page a moment before pressing on: the controller's
// status, which the page reports, follows its connection by a moment too.
constexpr qint64 ReadingMs = 1000;

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == QLatin1String("VeskoGui"))
            return widget;
    return nullptr;
}

QWidget* shownQuestion()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->isVisible()
            && QLatin1String(widget->metaObject()->className()) == QLatin1String("VeskoMessageOverlayDialog"))
            return widget;
    return nullptr;
}

QString textsOf(const QWidget& widget)
{
    QStringList texts;
    for (QLabel* label : widget.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    for (QAbstractButton* button : widget.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts.append(QStringLiteral("[") + button->text() + QStringLiteral("]"));
    return texts.join(QStringLiteral(" | "));
}

// The window closed as its title bar's close does, once the project is
// being sent; then the question's answer pressed. True once done.
bool closeDuringUpload(QElapsedTimer& sending, bool& closed)
{
    const QString answer = qEnvironmentVariable("KIVORRA_UPLOAD_STARTER_CLOSE");
    if (answer.isEmpty())
        return false;
    if (!closed) {
        if (!pageTexts().contains(QStringLiteral("Uploading project")))
            return false;
        if (!sending.isValid())
            sending.start();
        if (sending.elapsed() < ReadingMs)
            return true;
        QWidget* window = mainWindow();
        if (!window)
            return true;
        closed = true;
        say(QStringLiteral("closing the window"));
        window->close();
        return true;
    }
    static bool told = false;
    if (told)
        return true;
    if (QWidget* question = shownQuestion()) {
        told = true;
        say(QStringLiteral("quit question: ") + textsOf(*question));
        for (QAbstractButton* button : question->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->text() == answer) {
                say(QStringLiteral("pressed: ") + answer);
                button->click();
                return true;
            }
        return true;
    }
    if (!mainWindow()) {
        told = true;
        say(QStringLiteral("closed with no question"));
    }
    return true;
}

void startLooking()
{
    // Kept for the program's whole run: the timer's turns read them.
    static QElapsedTimer reading;
    static QElapsedTimer sending;
    auto* look = new QTimer(qApp);
    look->setInterval(LookIntervalMs);
    QObject::connect(look, &QTimer::timeout, look, [opened = false, loggedIn = false, started = false,
                                                    typed = false, closed = false]() mutable {
        if (!opened) {
            QAction* action = uploadAction();
            if (!action || !action->isEnabled())
                return;
            opened = true;
            say(QStringLiteral("upload helper opened"));
            // From a turn of its own: the helper runs its dialog there, and
            // this timer keeps looking meanwhile.
            QTimer::singleShot(0, action, [action] { action->trigger(); });
            return;
        }
        auto* next = shownNamed<QAbstractButton>(QStringLiteral("nextButton"));
        if (!started && next && next->text() == QLatin1String("Upload Project")) {
            if (!reading.isValid())
                reading.start();
            if (reading.elapsed() < ReadingMs)
                return;
            started = true;
            say(QStringLiteral("start page: ") + pageTexts());
            next->click();
            return;
        }
        if (QWidget* login = !loggedIn ? shownLoginWidget() : nullptr) {
            const auto fields = login->findChildren<QLineEdit*>();
            if (fields.size() < 2)
                return;
            loggedIn = true;
            say(QStringLiteral("log-in asked"));
            fields[0]->setText(QStringLiteral("admin"));
            fields[1]->setText(qEnvironmentVariable("KIVORRA_UPLOAD_PASSWORD"));
            typed = true;
            return;
        }
        if (typed && next && next->isEnabled() && next->text() == QLatin1String("Log in")) {
            typed = false;
            say(QStringLiteral("log-in typed"));
            next->click();
            return;
        }
        if (started && closeDuringUpload(sending, closed))
            return;
        if (auto* finish = shownNamed<QAbstractButton>(QStringLiteral("finishButton"))) {
            say(QStringLiteral("finished: ") + pageTexts());
            finish->click();
        }
    });
    look->start();
    say(QStringLiteral("loaded"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startLooking)
