#pragma once

// What the painter modes share: the finish button posts the event that leaves
// the painter, and while the mode lasts only what its selection filter
// accepts can be selected. Each painter names its filter, title and tip.

#include "appengine/services/finishable_state.h"

#include <memory>

class SelectionFilter;
struct ModeStateServices;

class PainterModeState : public FinishableState
{
    Q_OBJECT

public:
    PainterModeState(const ModeStateServices& services, VeskoStateStack& stack, const QString& name, QState* parent);
    ~PainterModeState() override;

protected:
    void onEntered() override;
    void onExited() override;

private:
    // A new filter each time the mode is entered.
    virtual std::unique_ptr<SelectionFilter> makeSelectionFilter() const = 0;

    const ModeStateServices& m_services;
};
