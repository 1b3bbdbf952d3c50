/*
 * Sets up a spin box from the property's limits and links it to the property: edits are written as
 * doubles, and refresh() shows the current value silently.
 */
#include "widgets/scene/floating_point_property_editor_widget.h"

#include <QSignalBlocker>

FloatingPointPropertyEditorWidget::FloatingPointPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, const PresetTemplates::FloatingPointProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    QDoubleSpinBox* box = spinBox();
    box->setKeyboardTracking(false);
    // Decimals first: the range and step are rounded to them.
    box->setDecimals(property.decimals);
    box->setRange(property.minimum, property.maximum);
    box->setSingleStep(property.step);
    refresh();
    // Connected last: setRange may move the box's initial 0 into the range, which must not be
    // written as an edit.
    QObject::connect(box, &QDoubleSpinBox::valueChanged, this, [this](double value) { write(QVariant(value)); });
}

void FloatingPointPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(spinBox());
    spinBox()->setValue(currentValue().toDouble());
}
