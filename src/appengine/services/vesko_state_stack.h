#pragma once

// The mode states that are entered, in the order they were entered: nested
// modes outer first, modes of parallel regions as they came. The state tool
// bar shows the last one, with the tip for the way the user works the plan
// now: by keys (a key the plan's mode took) or by the pointer (a press).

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
    bool workingByKeys() const { return m_byKeys; }
    void setWorkingByKeys(bool byKeys);

signals:
    void stateChanged();
    void workingByKeysChanged(bool byKeys);

private:
    std::vector<VeskoState*> m_states;
    bool m_byKeys = false;
};
