// The engine's main window: made last, over the services the engine built,
// and gone before them. The modal waits and the walkthroughs open over it,
// it filters their input and shows the selection after every service. The
// window reads the engine's services, so the engine's core
// (vesko_app_engine.cpp) knows it by name only and this part includes its
// class.

#include "appengine/engine/vesko_app_engine.h"

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/builder_wait.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include <QAction>

void VeskoAppEngine::WindowDeleter::operator()(VeskoGui* gui) const
{
    delete gui;
}

void VeskoAppEngine::constructMainWindow(PellinApp& application)
{
    m_gui.reset(new VeskoGui(application, *this));
    m_builderWait->setWindow(m_gui.get());
    connectWalkthroughs();
    // The main menu's "Save Project for ..." writes the controller copy of
    // the open project to a file the user chooses.
    connect(m_gui->saveForControllerAction(), &QAction::triggered, this,
            [this, &application] { VeskoLifeCycle::exportControllerProject(application, this); });
}

QWidget* VeskoAppEngine::mainWindow() const
{
    return m_gui.get();
}

void VeskoAppEngine::showSelectionInWindow(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    m_gui->onSelectionChanged(deselected, selected);
}

bool VeskoAppEngine::filterInput(QObject* receiver, QEvent* event)
{
    if (m_builderWait && m_builderWait->filterInput(receiver, event))
        return true;
    if (m_walkthroughExecutor && m_walkthroughExecutor->filterEvent(receiver, event))
        return true;
    return m_gui && m_gui->filterWalkthroughEvent(receiver, event);
}
