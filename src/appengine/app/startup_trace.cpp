#include "appengine/app/startup_trace.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// Calls its function on the first paint of the window or of any widget in
// it, then goes. It watches the whole application: a window whose pages
// cover it (the workspace of a project opened from the command line) is
// never painted itself, only its children are.
class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QWidget& window, std::function<void()> painted)
        : QObject(&window)
        , m_window(&window)
        , m_painted(std::move(painted))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_painted && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            const std::function<void()> painted = std::move(m_painted);
            m_painted = nullptr;
            deleteLater();
            painted();
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_painted;
};

// Marks its step after the next paint of one widget, then goes.
class NextPaintWatcher : public QObject
{
public:
    NextPaintWatcher(QWidget& widget, const char* step)
        : QObject(&widget)
        , m_step(step)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || watched != parent())
            return false;
        watched->removeEventFilter(this);
        // The widget paints now, this filter gone, so that the mark follows
        // its painting instead of preceding it.
        QCoreApplication::sendEvent(watched, event);
        StartupTrace::mark(m_step);
        deleteLater();
        return true;
    }

private:
    const char* m_step;
};

// Marks its step once a row of the model shows the text, then goes.
class ShownTextWatcher : public QObject
{
public:
    ShownTextWatcher(QAbstractItemModel& model, int role, QString text, const char* step)
        : QObject(&model), m_model(model), m_role(role), m_text(std::move(text)), m_step(step)
    {
        connect(&model, &QAbstractItemModel::rowsInserted, this, &ShownTextWatcher::look);
        connect(&model, &QAbstractItemModel::dataChanged, this, &ShownTextWatcher::look);
        connect(&model, &QAbstractItemModel::modelReset, this, &ShownTextWatcher::look);
    }

    void look()
    {
        if (m_marked)
            return;
        for (int row = 0; row < m_model.rowCount(); ++row) {
            if (m_model.index(row, 0).data(m_role).toString() == m_text) {
                m_marked = true;
                StartupTrace::mark(m_step);
                deleteLater();
                return;
            }
        }
    }

private:
    QAbstractItemModel& m_model;
    int m_role;
    QString m_text;
    const char* m_step;
    bool m_marked = false;
};

// Runs its function once the event in which the window painted for the
// first time has been handled (its exposure or its update request: the
// painting then flushed to the screen), then goes. Not a turn of the loop
// later: on X the window's second exposure, which draws nothing new and
// yet sends the whole window to the screen again, would come first. A first
// paint outside these events runs it from the loop's next turn.
class FirstPaintPassWatcher : public QObject
{
public:
    FirstPaintPassWatcher(QWidget& window, std::function<void()> work)
        : QObject(&window)
        , m_window(&window)
        , m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_work)
            return false;
        if (event->type() == QEvent::Paint) {
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window && !m_painted) {
                m_painted = true;
                if (!m_inPass)
                    QTimer::singleShot(0, this, [this] { run(); });
            }
            return false;
        }
        const bool pass = (event->type() == QEvent::Expose && watched == m_window->windowHandle())
                          || (event->type() == QEvent::UpdateRequest && watched == m_window);
        if (!pass || m_inPass)
            return false;
        // Handled here, so that the work follows the handling.
        m_inPass = true;
        QCoreApplication::sendEvent(watched, event);
        m_inPass = false;
        if (m_painted)
            run();
        return true;
    }

private:
    void run()
    {
        if (!m_work)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        deleteLater();
        work();
    }

    QWidget* m_window;
    std::function<void()> m_work;
    bool m_painted = false;
    bool m_inPass = false;
};

} // namespace

namespace StartupTrace {

bool enabled()
{
    static const bool on = qEnvironmentVariableIsSet("KIVORRA_STARTUP_TRACE");
    return on;
}

namespace {

void print(const char* kind, const char* step)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double milliseconds = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    std::fprintf(stderr, "%s: %s %.3f\n", kind, step, milliseconds);
    std::fflush(stderr);
}

} // namespace

void mark(const char* step)
{
    if (enabled())
        print("startup", step);
}

void markQuit(const QString& step)
{
    if (enabled())
        print("quit", step.toUtf8().constData());
}

void watchFirstPaint(QWidget& window)
{
    if (enabled())
        new FirstPaintWatcher(window, [] { mark("main window painted"); });
}

void markNextPaint(QWidget& widget, const char* step)
{
    if (enabled())
        new NextPaintWatcher(widget, step);
}

void afterFirstPaint(QWidget& window, std::function<void()> work)
{
    new FirstPaintPassWatcher(window, std::move(work));
}

void markWhenShown(QAbstractItemModel& model, int role, const QString& text, const char* step)
{
    if (enabled())
        (new ShownTextWatcher(model, role, text, step))->look();
}

} // namespace StartupTrace
