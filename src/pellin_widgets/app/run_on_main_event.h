#pragma once

// Posted to the application by another thread to run a function on the GUI
// thread; the poster may wait on the promise, which is fulfilled once the
// function has run.

#include <QEvent>

#include <functional>
#include <future>
#include <memory>

class RunOnMainEvent : public QEvent
{
public:
    // The function must not be empty.
    explicit RunOnMainEvent(std::function<void()> function, std::shared_ptr<std::promise<void>> done = {})
        : QEvent(eventType()), m_function(std::move(function)), m_done(std::move(done))
    {
    }

    void run()
    {
        m_function();
        if (m_done)
            m_done->set_value();
    }

    // Registered once per process, on first use.
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

private:
    std::function<void()> m_function;
    std::shared_ptr<std::promise<void>> m_done;
};
