#pragma once

// The name of the selected remote devices and stations, at the top of the
// device view: a "Name" label and one line edit bound to the device name
// property model. The edit shows the merged name, or nothing with the
// model's text as placeholder while the names differ (or only a generated
// default exists). Finishing an edit (Enter or the focus leaving) renames
// every selected device in one undo step; typing alone writes nothing, and
// leaving an untouched field writes nothing either, so that moving through
// a selection of differently named devices never gives them all one name.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class QLabel;
class QLineEdit;

class DeviceNamePropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr unsigned NameProperty = 0;

    explicit DeviceNamePropertyWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~DeviceNamePropertyWidget() override;

    QLineEdit* field() const { return m_name; }
    QLabel* label() const { return m_label; }

    void retranslate() override;
    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

private:
    void writeName();

    QLabel* m_label = nullptr;
    QLineEdit* m_name = nullptr;
};
