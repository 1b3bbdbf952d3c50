#pragma once

// The first step of the DALI discovery helper: whether discovery can start
// on the controller that carries the DALI bus, and if not, why.

#include "helpers/helper_page.h"

class AbstractDaliDiscoveryDeviceInterface;
class FlavourDefinition;
class VeskoHeaderLabel;

class DaliDiscoveryStartPage : public HelperPage
{
    Q_OBJECT

public:
    DaliDiscoveryStartPage(HelperWidget& helper, AbstractDaliDiscoveryDeviceInterface& device,
                           const FlavourDefinition& flavour);

    bool isComplete() const override;
    void retranslate() override;
    VeskoHeaderLabel* header() const { return m_header; }

private:
    // Ready but for the user's log-in, which Discover asks for.
    bool awaitsLogIn() const;
    QString subtitleText() const;

    AbstractDaliDiscoveryDeviceInterface& m_device;
    const FlavourDefinition& m_flavour;
    VeskoHeaderLabel* m_header;
};
