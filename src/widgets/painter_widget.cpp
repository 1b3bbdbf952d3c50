#include "widgets/painter_widget.h"

#include "appengine/services/vesko_state_change_event.h"
#include "pellin_widgets/state_action.h"

PainterWidget::PainterWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("painterPanel"));
    setMinimumSize(240, 160);
}

PainterWidget::~PainterWidget() = default;

void PainterWidget::onProjectShown()
{
}

void PainterWidget::setSpacePainterState(QAbstractState* spacePainter)
{
    delete m_spacePainterAction;
    m_spacePainterAction = new StateAction(spacePainter, this);
    m_spacePainterAction->setObjectName(QStringLiteral("spacePainterAction"));
    m_spacePainterAction->setEventTypes(VeskoStateChangeEvent<ActivateSpacePainterName>::type(),
                                        VeskoStateChangeEvent<DeactivateSpacePainterName>::type());
}
