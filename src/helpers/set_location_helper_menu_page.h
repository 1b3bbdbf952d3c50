#pragma once

// The first page of the set-location helper: choose a city, or enter (or,
// once there is a location, edit) the location by hand; the second card
// describes the location held so far.

#include "helpers/helper_menu_page.h"

class LocationPropertyModel;

class SetLocationHelperMenuPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option : int { ChooseCity = 0, CustomLocation = 1 };
    Q_ENUM(Option)

    SetLocationHelperMenuPage(HelperWidget& helper, LocationPropertyModel& location);

    void retranslate() override;

private:
    void updateCustomItem();

    LocationPropertyModel& m_location;
};
