#pragma once

// Readdressing one discovered ballast: the new short address (shown 1 to
// 64), and what choosing it means: a swap with the ballast already there, a
// clash that forbids it, or a bus that cannot be reached. The readdress
// happens when the page is left by Commit; Cancel and Back change nothing.

#include "helpers/helper_page.h"

class AbstractDaliDiscoveryDeviceInterface;
class QLabel;
class QSpinBox;
class VeskoHeaderLabel;

class DaliBallastAddressPage : public HelperPage
{
    Q_OBJECT

public:
    DaliBallastAddressPage(HelperWidget& helper, AbstractDaliDiscoveryDeviceInterface& device);

    void setAddress(int address);
    int address() const { return m_address; }
    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;
    QSpinBox* spinBox() const { return m_spinBox; }
    QLabel* messageLabel() const { return m_message; }

private:
    bool changed() const;
    void updateMessage();

    AbstractDaliDiscoveryDeviceInterface& m_device;
    int m_address = -1;
    VeskoHeaderLabel* m_header;
    QLabel* m_question;
    QSpinBox* m_spinBox;
    QLabel* m_message;
};
