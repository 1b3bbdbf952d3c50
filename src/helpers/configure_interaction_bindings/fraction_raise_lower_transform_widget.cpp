/*
 * Edits the step through one percentage box. Input is stored in the definition at once as a
 * fraction, and setEditor() fills the box from it.
 */
#include "helpers/configure_interaction_bindings/fraction_raise_lower_transform_widget.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

FractionRaiseLowerTransformWidget::FractionRaiseLowerTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
    setObjectName(QStringLiteral("fractionRaiseLowerTransformWidget"));
    m_label = new QLabel(this);
    m_step = createPercentSpinBox(-100.0, 100.0, this);
    m_step->setObjectName(QStringLiteral("step"));
    connect(m_step, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        // A box value of -5 is stored as -0.05. Input before setEditor() has supplied a definition
        // is dropped.
        if (m_definition)
            m_definition->setStep(value / 100.0);
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_label);
    column->addWidget(m_step);
    column->addStretch(1);
    setFocusProxy(m_step);
}

FractionRaiseLowerTransformWidget::~FractionRaiseLowerTransformWidget() = default;

void FractionRaiseLowerTransformWidget::retranslate()
{
    m_label->setText(tr("What is the step size? A negative step will decrease the value."));
}

void FractionRaiseLowerTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<FractionRaiseLowerTransformDefinition>(editor.editCopy());
    // Filling the box must not count as input: its rounded value would be written over the stored
    // step.
    const QSignalBlocker blocker(m_step);
    // Shows 0 when the edit copy is missing or is not a Raise/Lower transform.
    m_step->setValue(m_definition ? m_definition->getStep() * 100.0 : 0.0);
}
