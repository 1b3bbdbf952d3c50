#pragma once

// The editing context of the workspace: which kind of object the user works
// on. A change posts a SwitchContextEvent to the mode state machine and is
// announced; setting the current context again does nothing.

#include <QObject>

#include <cstdint>

class QStateMachine;

enum class VeskoContext : std::uint8_t {
    None = 0,
    Fixtures = 1,
    Groups = 2,
    DevicesAndStations = 3,
    Scenes = 4,
    Spaces = 5,
    MediaClips = 6,
};

class VeskoContextManager : public QObject
{
    Q_OBJECT

public:
    explicit VeskoContextManager(QStateMachine& stateMachine, VeskoContext context = VeskoContext::None);

    void setContext(VeskoContext context);
    VeskoContext context() const { return m_context; }
    // Back to no context (project deactivation).
    void resetContext() { setContext(VeskoContext::None); }

signals:
    void contextChanged(VeskoContext context);

private:
    QStateMachine& m_stateMachine;
    VeskoContext m_context;
};
