/*
 * Reads the device table through a sorting proxy of its own, whose row count feeds the header and
 * decides whether the page is complete.
 */
#pragma once

// The devices a discovery found, as cards in start-address order, with a
// button that runs the discovery again.

#include "helpers/helper_page.h"

class CardButton;
class QListView;
class QSortFilterProxyModel;
class RdmDiscoveredDeviceItemDelegate;
class RdmDiscoveryHelperModel;
class VeskoHeaderLabel;

class RdmDiscoveredDevicesPage : public HelperPage
{
    Q_OBJECT

public:
    RdmDiscoveredDevicesPage(HelperWidget& helper, RdmDiscoveryHelperModel& model);

    bool isComplete() const override;
    void retranslate() override;
    void styleChanged() override;
    void onActivated() override;

    QListView* view() const { return m_view; }
    CardButton* discoverButton() const { return m_button; }
    VeskoHeaderLabel* header() const { return m_header; }

private:
    void updateCount();
    void updateButton();

    // Held by reference: the model has to outlive the page.
    RdmDiscoveryHelperModel& m_model;
    QSortFilterProxyModel* m_proxy;
    VeskoHeaderLabel* m_header;
    QListView* m_view;
    // Keeps the card icon, so styleChanged has to reload it.
    RdmDiscoveredDeviceItemDelegate* m_delegate;
    // Shows the model's discover action, text included.
    CardButton* m_button;
};
