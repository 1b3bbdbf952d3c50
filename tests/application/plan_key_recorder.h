#pragma once

// Records every key press (and shortcut override) that reaches the plan
// view, its viewport or its scene while it is installed on the application:
// a key typed into another pane that turns up here reached the plan.

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>

#include <vector>

namespace AppTest {

class PlanKeyRecorder : public QObject
{
public:
    explicit PlanKeyRecorder(QGraphicsView& plan)
        : m_plan(plan)
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~PlanKeyRecorder() override { QApplication::instance()->removeEventFilter(this); }
    PlanKeyRecorder(const PlanKeyRecorder&) = delete;
    PlanKeyRecorder& operator=(const PlanKeyRecorder&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool plan = watched == &m_plan || watched == m_plan.viewport() || watched == m_plan.scene();
        if (plan && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        if (plan && event->type() == QEvent::FocusIn)
            ++focused;
        return false;
    }

    std::vector<int> keys;
    int focused = 0;

private:
    QGraphicsView& m_plan;
};

} // namespace AppTest
