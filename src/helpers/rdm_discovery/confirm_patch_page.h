#pragma once

// The fixtures the commit creates or moves, one card per start address, as
// the commit itself chooses them; devices that did not take a new address
// are named.

#include "helpers/helper_page.h"

class FixtureLibrary;
class QListView;
class RdmDiscoveryHelperModel;
class RdmDiscoveryPatchFilterModel;
class UniqueProxyModel;
class VeskoHeaderLabel;

class ConfirmPatchPage : public HelperPage
{
    Q_OBJECT

public:
    ConfirmPatchPage(HelperWidget& helper, RdmDiscoveryHelperModel& model, const FixtureLibrary& library);

    void retranslate() override;
    void onActivated() override;
    QListView* view() const { return m_view; }
    VeskoHeaderLabel* header() const { return m_header; }

private:
    RdmDiscoveryHelperModel& m_model;
    // Made first, so deleted first: it never reads a filter being deleted.
    UniqueProxyModel* m_unique;
    RdmDiscoveryPatchFilterModel* m_filter;
    VeskoHeaderLabel* m_header;
    QListView* m_view;
};
