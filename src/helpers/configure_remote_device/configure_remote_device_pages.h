#pragma once

// The page ids of the "Configure device" helper, apart from the helper so
// that its menu page can name the pages it leads to.

#include "helpers/helper_navigation.h"

namespace ConfigureRemoteDevicePages {

enum Page : HelperPageId {
    StartPage = 0,
    SelectDevicePage = 1,
    MenuPage = 2,
    WaitForNetworkPage = 3,
    DisplayPage = 4,
    NetworkPage = 5,
};

} // namespace ConfigureRemoteDevicePages
