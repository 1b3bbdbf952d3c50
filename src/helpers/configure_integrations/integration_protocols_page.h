#pragma once

// The first page of the integration helper: one card per integration
// protocol ("None", "Simple Ethernet API", "DALI", the partner processor's
// only in developer mode or when the project uses it, "MQTT", "Ethernet
// Output"). A click on a card makes its protocol the active one as an undo
// step; the settings action of the
// active card asks for its settings page (activated). The active card shows
// the protocol's one-line summary, kept current from the integration
// metadata. Finish waits while Ethernet Output is chosen without a device.

#include "helpers/helper_page.h"

#include <vector>

class IntegrationMetaData;
class IntegrationProtocolButton;
class UndoFramework;
class VeskoHeaderLabel;

class IntegrationProtocolsPage : public HelperPage
{
    Q_OBJECT

public:
    IntegrationProtocolsPage(IntegrationMetaData& metaData, UndoFramework& undo, bool developerMode,
                             HelperWidget& helper);

    void retranslate() override;
    // Ethernet Output made the protocol with no device to send to is not
    // finished: its messages would reach no one.
    bool isComplete() const override;
    QString incompleteReason() const override;
    const std::vector<IntegrationProtocolButton*>& buttons() const { return m_buttons; }
    IntegrationProtocolButton* button(int protocol) const;

signals:
    void activated(int protocol);

private:
    void refreshSummaries();

    IntegrationMetaData& m_metaData;
    UndoFramework& m_undo;
    VeskoHeaderLabel* m_header = nullptr;
    std::vector<IntegrationProtocolButton*> m_buttons;
};
