#pragma once

// The program's answer to a helper's show and hide event, for tests that
// run the main window without the application object that gives it: the
// workspace behind a helper is disabled while the helper shows, so the
// keys never leave the helper for it.

#include "appengine/gui/vesko_gui.h"
#include "helpers/hide_helper_event.h"
#include "helpers/show_helper_event.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace AppTest {

class WorkspaceVeil : public QObject
{
public:
    explicit WorkspaceVeil(VeskoGui& gui)
        : m_gui(gui)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == ShowHelperEvent::type())
            m_gui.disableWorkspace();
        else if (watched == QCoreApplication::instance() && event->type() == HideHelperEvent::type())
            m_gui.enableWorkspace();
        return false;
    }

private:
    VeskoGui& m_gui;
};

} // namespace AppTest
