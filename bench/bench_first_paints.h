#pragma once

// Where a user's wait on several views ends: at the end of each one's first
// paint that shows what the user waits for. One filter over the
// application's events, since the views it watches may be made while it
// waits (a window that opens, a helper's page that comes); each watch says
// which widget's paint it is after, and, once that paint is done, whether it
// showed the result. Times run from start().

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BenchFirstPaints : public QObject
{
public:
    struct Watch
    {
        // Whether this widget's paint is the one watched.
        std::function<bool(QWidget&)> isWatched;
        // Whether the paint just done showed what the user waits for.
        std::function<bool(QWidget&)> shows;
        std::optional<double> paintedMs;
    };
    explicit BenchFirstPaints(std::vector<Watch> watches)
        : m_watches(std::move(watches))
    {
        qApp->installEventFilter(this);
    }
    ~BenchFirstPaints() override { qApp->removeEventFilter(this); }
    BenchFirstPaints(const BenchFirstPaints&) = delete;
    BenchFirstPaints& operator=(const BenchFirstPaints&) = delete;

    // The clock starts; what was painted before does not count.
    void start()
    {
        for (Watch& watch : m_watches)
            watch.paintedMs.reset();
        m_timer.start();
    }
    bool allShown() const
    {
        return std::all_of(m_watches.begin(), m_watches.end(), [](const Watch& w) { return w.paintedMs.has_value(); });
    }
    // From start() to the end of the last of the first paints that showed it.
    double lastMs() const
    {
        double last = 0;
        for (const Watch& watch : m_watches)
            last = std::max(last, watch.paintedMs.value_or(0));
        return last;
    }
    // From start() to now.
    double elapsedMs() const { return double(m_timer.nsecsElapsed()) / 1e6; }
    const std::vector<Watch>& watches() const { return m_watches; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_painting || !m_timer.isValid() || !watched->isWidgetType())
            return false;
        auto& widget = static_cast<QWidget&>(*watched);
        std::vector<Watch*> after;
        for (Watch& each : m_watches)
            if (!each.paintedMs && each.isWatched(widget))
                after.push_back(&each);
        if (after.empty())
            return false;
        // The widget paints now, so that the time taken follows its painting.
        m_painting = true;
        QCoreApplication::sendEvent(watched, event);
        m_painting = false;
        const double at = double(m_timer.nsecsElapsed()) / 1e6;
        for (Watch* watch : after)
            if (watch->shows(widget))
                watch->paintedMs = at;
        return true;
    }

private:
    std::vector<Watch> m_watches;
    QElapsedTimer m_timer;
    bool m_painting = false;
};
