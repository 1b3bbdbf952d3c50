/*
 * Shows the property's current value as label text, set anew on each refresh.
 */
#include "widgets/scene/read_only_property_editor_widget.h"

ReadOnlyPropertyEditorWidget::ReadOnlyPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                           std::uint16_t propertyKind)
    : AbstractPropertyEditor(editor, propertyKind)
{
    label()->setTextInteractionFlags(Qt::NoTextInteraction);
    // Markup inside a value is shown literally instead of being rendered.
    label()->setTextFormat(Qt::PlainText);
}

void ReadOnlyPropertyEditorWidget::refresh()
{
    label()->setText(currentValue().toString());
}
