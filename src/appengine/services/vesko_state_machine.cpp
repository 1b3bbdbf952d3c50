#include "appengine/services/vesko_state_machine.h"

#include "appengine/services/switch_context_event.h"
#include "pellin_widgets/pellin_state.h"
#include "pellin_widgets/state_machine_event_transition.h"
#include "appengine/services/close_project_event.h"
#include "appengine/services/exit_current_mode_event.h"

#include <QCoreApplication>

VeskoStateMachine::VeskoStateMachine(QObject* parent)
    : QStateMachine(parent)
{
    setObjectName(QStringLiteral("VeskoStateMachine"));
    auto* select = new PellinState(QStringLiteral("Select"), this);
    m_states.emplace(select->objectName(), select);
    setInitialState(select);
    for (const char* name : {"FixtureArrayPainter", "EditFixtureOrder", "EditSpaceFixtureSampler", "SceneEditor",
                             "SpacePainter"}) {
        auto* mode = new PellinState(QString::fromLatin1(name), this);
        m_states.emplace(mode->objectName(), mode);
        for (int type : {int(ExitCurrentModeEvent::type()), int(SwitchContextEvent::type()),
                         int(CloseProjectEvent::type())}) {
            auto* back = new StateMachineEventTransition(type);
            back->setTargetState(select);
            mode->addTransition(back);
        }
    }
}

VeskoStateMachine::~VeskoStateMachine() = default;

PellinState* VeskoStateMachine::state(const QString& name) const
{
    const auto found = m_states.find(name);
    return found == m_states.end() ? nullptr : found->second;
}

QString VeskoStateMachine::currentStateName() const
{
    for (QAbstractState* active : configuration()) {
        if (active->findChildren<QAbstractState*>(Qt::FindDirectChildrenOnly).isEmpty())
            return active->objectName();
    }
    return {};
}

void flushStateMachineEvents(QObject* object)
{
    QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
}
