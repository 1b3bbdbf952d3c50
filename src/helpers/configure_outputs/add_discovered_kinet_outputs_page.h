#pragma once

// The KiNET power supplies found on the network, for the user to choose and
// add to the project: a header with their count, "Refresh" (a new discovery,
// disabled while one runs, enabled again when it ends or was stopped) and the list of cards. "Add" is enabled while a
// supply is selected; adding leaves out supplies that report no port and
// supplies whose address is taken (in the project, or by an earlier selected
// supply), saying so once, and adds the others in one step, lowest address
// first.

#include "helpers/helper_page.h"

#include <memory>

class CardButton;
class KinetPowerSupplyListModel;
class QAction;
class QListView;
class VeskoTitleLabel;
struct ConfigureOutputsHelperServices;

class AddDiscoveredKinetOutputsPage : public HelperPage
{
    Q_OBJECT

public:
    AddDiscoveredKinetOutputsPage(HelperWidget& helper, ConfigureOutputsHelperServices& services);
    ~AddDiscoveredKinetOutputsPage() override;

    bool isComplete() const override { return m_hasSelection; }
    void retranslate() override;
    void onActivated() override;

    // Adds the selected supplies; true when a command ran.
    bool addSelected();

    VeskoTitleLabel* header() const { return m_header; }
    QAction* refreshAction() const { return m_refreshAction; }
    QListView* list() const { return m_list; }

signals:
    void discoverKinetOutputs();

private:
    void updateHeader();
    void updateSelection();

    ConfigureOutputsHelperServices& m_services;
    bool m_hasSelection = false;
    QAction* m_refreshAction;
    VeskoTitleLabel* m_header;
    CardButton* m_refreshButton;
    QListView* m_list;
    std::unique_ptr<KinetPowerSupplyListModel> m_listModel;
};
