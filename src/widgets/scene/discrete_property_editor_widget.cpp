/*
 * Fills a combo box from the property's options and links it to the property: the item the user
 * picks writes its stored data, and refresh() selects the item whose data equals the current
 * value.
 */
#include "widgets/scene/discrete_property_editor_widget.h"

#include <QCoreApplication>
#include <QSignalBlocker>

DiscretePropertyEditorWidget::DiscretePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                           const PresetTemplates::DiscreteProperty& property)
    : AbstractPropertyEditor(editor, std::uint16_t(property.kind))
{
    for (const PresetTemplates::DiscreteProperty::Option& option : property.options)
        comboBox()->addItem(QCoreApplication::translate("PresetTemplates", option.text),
                            QVariant(unsigned(option.value)));
    // Activation rather than a change of index: choosing the shown item writes too.
    QObject::connect(comboBox(), &QComboBox::activated, this,
                     [this](int index) { write(comboBox()->itemData(index)); });
}

void DiscretePropertyEditorWidget::refresh()
{
    // findData returns -1 when no item matches, and setting index -1 leaves the combo box without
    // a selection.
    const QSignalBlocker blocker(comboBox());
    comboBox()->setCurrentIndex(
        comboBox()->findData(currentValue(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
