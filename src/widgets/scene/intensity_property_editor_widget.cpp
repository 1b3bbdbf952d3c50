/*
 * Binds an intensity control to one preset property: a finished edit goes out through write(), and
 * refresh() brings the stored value back in.
 */
#include "widgets/scene/intensity_property_editor_widget.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

IntensityPropertyEditorWidget::IntensityPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                             const PresetTemplates::IntensityProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    intensity()->spinBox()->setKeyboardTracking(false);
    QObject::connect(intensity(), &IntensityEditWidget::valueChanged, this,
                     [this](std::uint16_t level) { write(QVariant(int(level))); });
}

void IntensityPropertyEditorWidget::refresh()
{
    // setValue() would otherwise emit valueChanged and write the shown level back. A stored 65536
    // is shown as 65535, where a bare cast would give 0.
    const QSignalBlocker blocker(intensity());
    // Kept above the maximum however large, so that it never wraps to a level.
    intensity()->setValue(std::uint16_t(std::min(currentValue().toUInt(), 0xFFFFu)));
}
