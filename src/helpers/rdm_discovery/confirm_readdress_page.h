#pragma once

// The devices about to be sent new start addresses, each with its current
// and new address. Sending cannot be taken back by Back or Cancel.

#include "helpers/helper_page.h"

class QListView;
class RdmDiscoveryHelperModel;
class RdmDiscoveryReaddressFilterModel;
class VeskoHeaderLabel;

class ConfirmReaddressPage : public HelperPage
{
    Q_OBJECT

public:
    ConfirmReaddressPage(HelperWidget& helper, RdmDiscoveryHelperModel& model);

    void retranslate() override;
    void onActivated() override;
    QListView* view() const { return m_view; }

private:
    RdmDiscoveryReaddressFilterModel* m_filter;
    VeskoHeaderLabel* m_header;
    QListView* m_view;
};
