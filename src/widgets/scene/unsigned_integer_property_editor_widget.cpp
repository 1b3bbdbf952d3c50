#include "widgets/scene/unsigned_integer_property_editor_widget.h"

#include <QSignalBlocker>

UnsignedIntegerPropertyEditorWidget::UnsignedIntegerPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, const PresetTemplates::UnsignedIntegerProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    QSpinBox* box = spinBox();
    box->setKeyboardTracking(false);
    box->setRange(int(property.minimum), int(property.maximum));
    box->setWrapping(property.wrapping);
    refresh();
    QObject::connect(box, &QSpinBox::valueChanged, this, [this](int value) { write(QVariant(unsigned(value))); });
}

void UnsignedIntegerPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(spinBox());
    spinBox()->setValue(int(currentValue().toUInt()));
}
