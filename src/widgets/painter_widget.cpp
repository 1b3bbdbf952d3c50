#include "widgets/painter_widget.h"

PainterWidget::PainterWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("painterPanel"));
    setMinimumSize(240, 160);
}

PainterWidget::~PainterWidget() = default;

void PainterWidget::onProjectShown()
{
}
