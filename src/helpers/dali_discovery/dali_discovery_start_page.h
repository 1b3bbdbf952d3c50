#pragma once

// The first step of the DALI discovery helper: whether discovery can start
// on the controller that carries the DALI bus, and if not, why; which of the
// controller's buses to discover; and, before anything goes on the bus, what
// it does to the lights there.

#include "helpers/dali_discovery/dali_bus_list.h"
#include "helpers/helper_page.h"

#include <vector>

class AbstractDaliDiscoveryDeviceInterface;
class QComboBox;
class QLabel;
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
    QComboBox* busChooser() const { return m_buses; }
    QLabel* lightsNotice() const { return m_lights; }
    // The buses offered, the current one chosen; the chooser shows only when
    // there is more than one.
    void setBuses(const std::vector<DaliBus>& buses, std::uint32_t currentUniverse);

signals:
    // The user chose the bus of this universe and DALI interface.
    void busChosen(std::uint32_t universeId, std::int64_t interfaceId);

private:
    // Ready but for the user's log-in, which Discover asks for.
    bool awaitsLogIn() const;
    QString subtitleText() const;

    AbstractDaliDiscoveryDeviceInterface& m_device;
    const FlavourDefinition& m_flavour;
    VeskoHeaderLabel* m_header;
    QLabel* m_busLabel;
    QComboBox* m_buses;
    QLabel* m_lights;
    std::vector<DaliBus> m_busList;
};
