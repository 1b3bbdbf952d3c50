/*
 * Edits a device's address, port and transport as the properties 0, 1 and 2, which the connections
 * in buildUi and the switch in updateValue must number alike. User input goes out through
 * setValue, and values for the fields come in through updateValue. The constructor builds the
 * fields before it attaches the model, since updateValue writes straight into them.
 */
#include "helpers/configure_integrations/ethernet_output_integration_device_editor_widget.h"

#include "helpers/helper_page.h"
#include "pellin_widgets/input/ip_address_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

EthernetOutputIntegrationDeviceEditorWidget::EthernetOutputIntegrationDeviceEditorWidget(AbstractPropertyModel* model,
                                                                                         QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    buildUi();
    retranslate();
    setModel(model);
}

// Done in the destructor body, while m_address still exists: QWidget deletes its children only
// afterwards, in its own destructor.
EthernetOutputIntegrationDeviceEditorWidget::~EthernetOutputIntegrationDeviceEditorWidget()
{
    // The address field finishes editing when it loses focus as the widget
    // goes: that is no edit to push.
    disconnect(m_address, nullptr, this, nullptr);
}

void EthernetOutputIntegrationDeviceEditorWidget::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_addressQuestion = new QLabel(this);
    m_address = new IPAddressEdit(0, this);
    m_address->setObjectName(QStringLiteral("deviceAddress"));
    m_portQuestion = new QLabel(this);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("devicePort"));
    m_port->setRange(1, 65535);
    m_transportQuestion = new QLabel(this);
    m_transport = new QComboBox(this);
    m_transport->setObjectName(QStringLiteral("transportProtocol"));
    // Protocol names, the same in every language.
    m_transport->addItem(QStringLiteral("UDP"), 0);
    // The model receives the number stored with the name, not the row, so the entries can change
    // places as long as each keeps its number.
    m_transport->addItem(QStringLiteral("TCP"), 1);

    layout->addWidget(m_addressQuestion);
    layout->addWidget(m_address);
    layout->addSpacerItem(HelperPage::createSpacer());
    layout->addWidget(m_portQuestion);
    layout->addWidget(m_port);
    layout->addSpacerItem(HelperPage::createSpacer());
    layout->addWidget(m_transportQuestion);
    layout->addWidget(m_transport);
    // Each question names the field under it: Alt with its letter goes there.
    m_addressQuestion->setBuddy(m_address);
    m_portQuestion->setBuddy(m_port);
    m_transportQuestion->setBuddy(m_transport);
    layout->addStretch(1);
    setFocusProxy(m_address);
    setTabOrder(m_address, m_port);
    setTabOrder(m_port, m_transport);

    // The address goes to the project only once the user is done with it.
    connect(m_address, &QLineEdit::editingFinished, this,
            [this] { setValue(0, QVariant::fromValue(uint(m_address->address()))); });
    // Connected only after the fields are set up: setRange(1, 65535) lifts the port from 0 to 1
    // and the first addItem moves the combo box from index -1 to 0, and either would otherwise
    // call setValue before a model is attached. Unlike the address, the port goes out on each
    // change.
    connect(m_port, &QSpinBox::valueChanged, this, [this](int port) { setValue(1, port); });
    connect(m_transport, &QComboBox::currentIndexChanged, this,
            [this](int index) { setValue(2, m_transport->itemData(index, Qt::UserRole)); });
}

void EthernetOutputIntegrationDeviceEditorWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case 0: {
        // Keeps a value arriving from the model from being signalled back as an edit; the braces
        // end the blocker's life with this case.
        const QSignalBlocker blocker(m_address);
        m_address->setAddress(value.toUInt());
        break;
    }
    case 1: updateSpinBox(m_port, value); break;
    case 2: updateComboBox(m_transport, value, Qt::UserRole); break;
    default: break;
    }
}

void EthernetOutputIntegrationDeviceEditorWidget::retranslate()
{
    m_addressQuestion->setText(tr("What is the device's IP address?"));
    m_portQuestion->setText(tr("What is the device's port?"));
    m_transportQuestion->setText(tr("What is the transport protocol?"));
}
