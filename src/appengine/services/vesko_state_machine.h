#pragma once

// The state machine of the user-interface modes: the default mode "Select"
// and the modes the plan's tools enter ("FixtureArrayPainter",
// "EditFixtureOrder", "EditSpaceFixtureSampler", "SceneEditor",
// "SpacePainter"). Leaving a mode (ExitCurrentModeEvent) or switching the
// editing context (SwitchContextEvent) returns to "Select".

#include <QStateMachine>
#include <QString>

#include <map>

class PellinState;

class VeskoStateMachine : public QStateMachine
{
    Q_OBJECT

public:
    VeskoStateMachine(QObject* parent = nullptr);
    ~VeskoStateMachine() override;

    // Null for a name the machine does not have.
    PellinState* state(const QString& name) const;
    // The name of the innermost active state; empty before the machine runs.
    QString currentStateName() const;

    // Mode names and their state-stack texts follow the language.
    void retranslate() {}
    void updateIcons() {}

private:
    std::map<QString, PellinState*> m_states;
};

// Delivers at once the meta-call events queued for the object (a state
// machine's start, for one), so that it has acted on them when this returns.
void flushStateMachineEvents(QObject* object);
