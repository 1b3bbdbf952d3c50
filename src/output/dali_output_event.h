#pragma once

// One DALI command on its way from the engine thread to the live-output
// receiver on the GUI thread, which sends it to the interface's controller.

#include "model/core/dali_command.h"

#include <QEvent>

namespace OutputLive {

class DaliOutputEvent : public QEvent
{
public:
    explicit DaliOutputEvent(const Dali::Command& command);

    // Registered once, on first use.
    static QEvent::Type type();

    DaliOutputEvent* clone() const override { return new DaliOutputEvent(*this); }

    const Dali::Command& getCommand() const { return m_command; }

private:
    Dali::Command m_command;
};

} // namespace OutputLive
