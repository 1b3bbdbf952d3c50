#pragma once

// The progress step that resolves the clash at one short address: one of the
// ballasts answering there moves to a random free address.

#include "helpers/helper_progress_page.h"

class AbstractDaliDiscoveryDeviceInterface;

class DaliBallastClashResolutionPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DaliBallastClashResolutionPage(HelperWidget& helper, AbstractDaliDiscoveryDeviceInterface& device);

    void setAddress(int address) { m_address = address; }
    int address() const { return m_address; }

private:
    int m_address = -1;
};
