#pragma once

// The running engine's news (active tags, space states, group faders, ...)
// reach the engine as the program's application object hands them on
// (dispatchApplicationEvent): the framework's test shell does not, so a test
// that waits for the engine's answer on screen keeps one of these.

#include "appengine/app/application_event_hub.h"
#include "appengine/engine/vesko_app_engine.h"
#include "pellin_widgets/shell_test_app.h"

#include <QCoreApplication>
#include <QObject>

namespace AppTest {

class EngineNews : public QObject
{
public:
    explicit EngineNews(VeskoAppEngine& engine) : m_engine(engine) { QCoreApplication::instance()->installEventFilter(this); }
    ~EngineNews() override { QCoreApplication::instance()->removeEventFilter(this); }
    EngineNews(const EngineNews&) = delete;
    EngineNews& operator=(const EngineNews&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == QCoreApplication::instance() && dispatchApplicationEvent(event, ShellTest::app(), &m_engine);
    }

private:
    VeskoAppEngine& m_engine;
};

} // namespace AppTest
