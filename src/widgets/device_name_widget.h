#pragma once

// The name field of the selected remote devices and stations in the
// properties panel: one line edit bound to the device name property model,
// showing a generated default name as placeholder text and the merged name
// otherwise (empty while the names differ). Finishing an edit renames every
// selected device in one undo step.

#include "pellin_widgets/property/abstract_property_widget.h"

class QLineEdit;

class DeviceNameWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit DeviceNameWidget(QWidget* parent = nullptr);
    ~DeviceNameWidget() override;

    QLineEdit* field() const { return m_name; }

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

private:
    QLineEdit* m_name = nullptr;
};
