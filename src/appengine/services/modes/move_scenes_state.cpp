#include "appengine/services/modes/move_scenes_state.h"

#include <QCoreApplication>

MoveScenesState::MoveScenesState(VeskoStateStack& stack, const QString& name, QState* parent)
    : VeskoState(stack, name, parent)
{
    retranslate();
}

MoveScenesState::~MoveScenesState() = default;

void MoveScenesState::retranslate()
{
    m_text.setTitleText(tr("Move scenes"));
    // The copy modifier is Alt here (Option on a Mac keyboard).
    m_text.setTipText(tr("%1. Press Escape to cancel.")
                          .arg(QCoreApplication::translate("Vesko", "Hold Alt to create a copy")));
}
