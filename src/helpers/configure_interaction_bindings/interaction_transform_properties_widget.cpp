/*
 * Holds what the editing widgets have in common beyond their interface: a plain base constructor
 * and a factory for percent boxes.
 */
#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <QDoubleSpinBox>

InteractionTransformPropertiesWidget::InteractionTransformPropertiesWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
}

InteractionTransformPropertiesWidget::~InteractionTransformPropertiesWidget() = default;

QDoubleSpinBox* InteractionTransformPropertiesWidget::createPercentSpinBox(double minimum, double maximum,
                                                                           QWidget* parent)
{
    // The box does no scaling: a stored fraction of 0.25 has to be set as 25 and divided by 100
    // when read back.
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(1.0);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral("%"));
    return box;
}
