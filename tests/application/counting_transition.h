#pragma once

// A targetless transition that counts the events of one type a running
// state machine receives, for tests of what is posted to the machine.

#include "pellin_widgets/state_machine_event_transition.h"

namespace AppTest {

class CountingTransition : public StateMachineEventTransition
{
public:
    explicit CountingTransition(int type) : StateMachineEventTransition(type) {}
    int count = 0;

protected:
    void onTransition(QEvent*) override { ++count; }
};

} // namespace AppTest
