#pragma once

// The mode states that are entered, in the order they were entered: nested
// modes outer first, modes of parallel regions as they came. The state tool
// bar shows the last one.

#include <QObject>

#include <vector>

class VeskoState;

class VeskoStateStack : public QObject
{
    Q_OBJECT

public:
    explicit VeskoStateStack(QObject* parent = nullptr);
    ~VeskoStateStack() override;

    void push(VeskoState* state);
    // Every occurrence; tells its listeners also when the state was not there.
    void remove(VeskoState* state);
    // Null when no mode state is entered.
    VeskoState* top() const;
    const std::vector<VeskoState*>& states() const { return m_states; }

signals:
    void stateChanged();

private:
    std::vector<VeskoState*> m_states;
};
