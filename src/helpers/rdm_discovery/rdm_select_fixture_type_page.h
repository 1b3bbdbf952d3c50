#pragma once

// The library's types of the footprint a device reports, to choose the
// type of a device type the library did not know.

#include "helpers/helper_tree_page.h"

class FixtureLibrarySortFilterModel;

class RdmSelectFixtureTypePage : public HelperTreePage
{
    Q_OBJECT

public:
    RdmSelectFixtureTypePage(HelperWidget& helper, FixtureLibrarySortFilterModel& proxy);

    // The footprint shown; 0 for any.
    void setFootprint(int footprint);
    int footprint() const { return m_footprint; }
    void retranslate() override;
    void onActivated() override;

private:
    FixtureLibrarySortFilterModel& m_proxy;
    int m_footprint = 0;
};
