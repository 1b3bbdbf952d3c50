/*
 * Lets the user pick a new short address for one ballast and hands the readdress to the device
 * when the page is left forwards. setAddress stores the zero-based address and sets the spin box,
 * which counts from one, to match. A change of the spin box or of the device's readiness refreshes
 * the message and signals validity; isComplete and updateMessage both work from the device's
 * current ballast model.
 */
#include "helpers/dali_discovery/dali_ballast_address_page.h"

#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

DaliBallastAddressPage::DaliBallastAddressPage(HelperWidget& helper, AbstractDaliDiscoveryDeviceInterface& device)
    : HelperPage(helper)
    , m_device(device)
    , m_header(new VeskoHeaderLabel(this))
    , m_question(new QLabel(this))
    , m_spinBox(new QSpinBox(this))
    , m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("daliBallastAddressPage"));
    // The box shows one more than the address the model and the device use, so value() - 1 lies
    // between 0 and AddressCount - 1.
    m_spinBox->setRange(1, DaliBallastModel::AddressCount);
    m_message->setWordWrap(true);
    m_message->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_question);
    layout->addWidget(m_spinBox);
    // The question names the field under it: Alt with its letter goes there.
    m_question->setBuddy(m_spinBox);
    layout->addItem(createSpacer());
    layout->addWidget(m_message);
    layout->addStretch(1);
    setFocusProxy(m_spinBox);
    const auto refresh = [this] {
        updateMessage();
        emit validityChanged();
    };
    connect(m_spinBox, &QSpinBox::valueChanged, this, refresh);
    connect(&m_device, &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this, refresh);
    retranslate();
}

void DaliBallastAddressPage::setAddress(int address)
{
    m_address = address;
    {
        // The change handler is kept quiet because the update is made once below. That update is
        // also needed when the value stays the same and no signal would come, as with address 0 on
        // a box already at 1.
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(address + 1);
    }
    m_header->setSubtitle(tr("The current address is %1.").arg(address + 1));
    updateMessage();
    emit validityChanged();
}

bool DaliBallastAddressPage::changed() const
{
    // Address 4 is shown as 5, so a box at 5 means no change. Before setAddress, m_address is -1
    // and this is true for whatever the box shows, which is why canLeave also checks m_address.
    return m_spinBox->value() != m_address + 1;
}

bool DaliBallastAddressPage::isComplete() const
{
    const DaliBallastModel* model = m_device.ballastModel();
    const int target = m_spinBox->value() - 1;
    // An occupied address is accepted, since the two ballasts swap; a clash there is not. Without
    // a model no clash is assumed.
    return m_device.isDeviceReady() && changed() && !(model && model->clashSet().test(std::size_t(target)));
}

void DaliBallastAddressPage::updateMessage()
{
    QString text;
    const DaliBallastModel* model = m_device.ballastModel();
    const auto target = std::size_t(m_spinBox->value() - 1);
    // The order sets the priority: a device that is not ready hides the address messages, and a
    // clash is named before a swap if both sets hold the address.
    if (!m_device.isDeviceReady())
        text = tr("There is a communication problem with the %1.").arg(m_device.deviceName());
    else if (changed() && model && model->clashSet().test(target))
        text = tr("A clash is already detected at the new address.");
    else if (changed() && model && model->addressedSet().test(target))
        text = tr("A ballast is already at the new address. The addresses of the two ballasts will be swapped.");
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

bool DaliBallastAddressPage::canLeave(HelperLeaveReason reason)
{
    // Other reasons for leaving send nothing to the device. Going from address 4 with 10 in the
    // box calls readdress(4, 9).
    if ((reason == HelperLeaveReason::Forward || reason == HelperLeaveReason::Finish) && changed() && m_address >= 0)
        m_device.readdress(m_address, m_spinBox->value() - 1);
    return true;
}

void DaliBallastAddressPage::retranslate()
{
    m_header->setTitle(tr("Readdress the DALI ballast"));
    // The constructor calls this before an address is set, so there is none to name yet.
    if (m_address >= 0)
        m_header->setSubtitle(tr("The current address is %1.").arg(m_address + 1));
    m_question->setText(tr("What is the new address?"));
    setFinishButtonText(tr("Commit"));
    updateMessage();
}
