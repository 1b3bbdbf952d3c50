#pragma once

// Counts the paint events a widget receives once the result a benchmark
// waits for is there to be painted: the time of a user's action runs until
// the first of them.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

class BenchPaintCounter : public QObject
{
public:
    BenchPaintCounter(QWidget* widget, std::function<bool()> result) : m_widget(widget), m_result(std::move(result))
    {
        widget->installEventFilter(this);
    }
    ~BenchPaintCounter() override { m_widget->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_result())
            ++m_count;
        return false;
    }

private:
    QWidget* m_widget;
    std::function<bool()> m_result;
    int m_count = 0;
};
