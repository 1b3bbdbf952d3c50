/*
 * Ties a check box to one preset property: a toggle writes the new state, and refresh() reads it
 * back.
 */
#include "widgets/scene/boolean_property_editor_widget.h"

#include <QSignalBlocker>

BooleanPropertyEditorWidget::BooleanPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                         const PresetTemplates::BooleanProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    QObject::connect(checkBox(), &QCheckBox::toggled, this, [this](bool on) { write(QVariant(on)); });
}

void BooleanPropertyEditorWidget::refresh()
{
    // Without the block, setChecked() would emit toggled and write the value just read.
    const QSignalBlocker blocker(checkBox());
    checkBox()->setChecked(currentValue().toBool());
}
