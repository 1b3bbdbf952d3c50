/*
 * Shows a stored fraction as a percentage in a spin box and writes each edit back divided by 100.
 */
#include "widgets/scene/percent_property_editor_widget.h"

#include <QSignalBlocker>

PercentPropertyEditorWidget::PercentPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                         const PresetTemplates::PercentProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    QDoubleSpinBox* box = spinBox();
    box->setKeyboardTracking(false);
    // Decimals first: the range and step are rounded to them.
    box->setDecimals(property.decimals);
    // A property from 0.0 to 1.0 in steps of 0.05 becomes 0 to 100 in steps of 5.
    box->setRange(100.0 * property.minimum, 100.0 * property.maximum);
    box->setSingleStep(100.0 * property.step);
    box->setSuffix(QStringLiteral("%"));
    refresh();
    QObject::connect(box, &QDoubleSpinBox::valueChanged, this,
                     [this](double percent) { write(QVariant(percent / 100.0)); });
}

void PercentPropertyEditorWidget::refresh()
{
    // The box rounds what it is given: without decimals, 0.333 shows as 33, and an unblocked
    // signal would store 0.33.
    const QSignalBlocker blocker(spinBox());
    spinBox()->setValue(currentValue().toDouble() * 100.0);
}
