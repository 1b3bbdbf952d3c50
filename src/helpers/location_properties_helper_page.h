#pragma once

// The set-location helper's page of the location's values: coordinates, time
// zone and its daylight-saving rules, edited in the helper's location model.

#include "helpers/helper_page.h"

class LocationPropertyModel;
class LocationPropertyWidget;
class VeskoTitleLabel;
namespace Scheduling::Geo {
class TimeZoneModel;
} // namespace Scheduling::Geo

class LocationPropertiesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    LocationPropertiesHelperPage(HelperWidget& helper, Scheduling::Geo::TimeZoneModel& zones,
                                 LocationPropertyModel& location);

    void retranslate() override;
    // Not while a coordinate shows a refused text, which is not what the
    // location holds.
    bool isComplete() const override;
    LocationPropertyWidget* editor() const { return m_editor; }

private:
    VeskoTitleLabel* m_title = nullptr;
    LocationPropertyWidget* m_editor = nullptr;
};
