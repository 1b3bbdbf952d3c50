#pragma once

// A drag as a test scripts it: the platform's drag loop (which offscreen
// drops nothing) is replaced by the test's body, run with the real QDrag,
// and the drag's monotonic clock advances by 600 ms when the body says the
// drag was long, by 100 ms (a click) otherwise.

#include "style/drag_runner.h"

#include <QDrag>

#include <cstdint>
#include <functional>

namespace AppTest {

class ScriptedDrag
{
public:
    using Body = std::function<bool(QDrag& drag, Qt::DropActions actions)>;

    explicit ScriptedDrag(Body body) : m_body(std::move(body)) {}

    int runs() const { return m_runs; }

private:
    Qt::DropAction run(QDrag& drag, Qt::DropActions actions)
    {
        ++m_runs;
        m_now += m_body(drag, actions) ? 600000 : 100000;
        return Qt::CopyAction;
    }

    Body m_body;
    std::int64_t m_now = 1000;
    int m_runs = 0;
    DragRunner::Scope m_scope{[this](QDrag& drag, Qt::DropActions actions) { return run(drag, actions); },
                              [this] { return m_now; }};
};

} // namespace AppTest
