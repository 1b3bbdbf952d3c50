#include "appengine/services/modes/move_stations_state.h"

#include <QCoreApplication>

MoveStationsState::MoveStationsState(VeskoStateStack& stack, const QString& name, QState* parent)
    : VeskoState(stack, name, parent)
{
    retranslate();
}

MoveStationsState::~MoveStationsState() = default;

void MoveStationsState::retranslate()
{
    m_text.setTitleText(tr("Move stations"));
    // The copy modifier is Alt here (Option on a Mac keyboard).
    m_text.setTipText(tr("%1. Press Escape to cancel.")
                          .arg(QCoreApplication::translate("Vesko", "Hold Alt to create a copy")));
}
