#include "appengine/app/startup_trace.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace StartupTraceTestFile {

// What happened, in order; an event posted to it is noted as the loop's
// next turn handles it.
struct Log : QObject
{
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        lines.push_back("next turn");
        return true;
    }
    bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<std::string> lines;
};

// Notes its paints; its first posts an event for the loop's next turn.
class PaintedChild : public QWidget
{
public:
    PaintedChild(Log& log, QWidget* parent)
        : QWidget(parent)
        , m_log(log)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_log.has("painted"))
            QCoreApplication::postEvent(&m_log, new QEvent(QEvent::User));
        m_log.lines.push_back("painted");
    }

private:
    Log& m_log;
};

TEST(StartupTrace, TheWorkLeftUntilTheFirstPaintRunsOnceAsThatPaintIsHandledBeforeTheLoopsNextTurn)
{
    Log log;
    QWidget window;
    window.resize(240, 160);
    auto* child = new PaintedChild(log, &window);
    child->setGeometry(0, 0, 240, 160);
    int runs = 0;
    StartupTrace::afterFirstPaint(window, [&log, &runs] {
        ++runs;
        log.lines.push_back("work");
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(TestSupport::waitUntil([&log] { return log.has("work") && log.has("next turn"); }, 10000));
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + 3),
              (std::vector<std::string>{"painted", "work", "next turn"}));
    // Once only, however often the window paints again.
    window.update();
    child->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace StartupTraceTestFile
