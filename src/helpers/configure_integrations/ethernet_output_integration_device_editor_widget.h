#pragma once

// The Ethernet output device's settings on the integration helper's page:
// its IPv4 address (pushed once editing finishes), its port and its
// transport protocol, each under a question, bound to the device editor.

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"

class IPAddressEdit;
class QComboBox;
class QLabel;
class QSpinBox;

class EthernetOutputIntegrationDeviceEditorWidget
    : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit EthernetOutputIntegrationDeviceEditorWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~EthernetOutputIntegrationDeviceEditorWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    // The fields are always enabled and shown.
    void updateFlags(unsigned, AbstractPropertyModel::Flags) override {}
    void retranslate() override;

    IPAddressEdit* addressField() const { return m_address; }
    QSpinBox* portField() const { return m_port; }
    QComboBox* transportField() const { return m_transport; }

private:
    void buildUi();

    QLabel* m_addressQuestion = nullptr;
    QLabel* m_portQuestion = nullptr;
    QLabel* m_transportQuestion = nullptr;
    IPAddressEdit* m_address = nullptr;
    QSpinBox* m_port = nullptr;
    QComboBox* m_transport = nullptr;
};
