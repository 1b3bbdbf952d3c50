#pragma once

// The look of a new touch interface and of a new page taken from an existing
// interface, for the touch-interface manager to remember.

#include "model/core/new_interface_data.h"
#include "model/core/new_interface_page_data.h"

#include <cstdint>

class InterfacePage;

// From the interface configuration of that id in the current database: its
// name, orientation and native screen sides, one page record per page in the
// configuration's order, its page switchers, and the name and file of the
// font of its first slot. A missing configuration gives the default record.
NewInterfaceData newInterfaceDataFromConfiguration(std::uint32_t configurationId);

// From a page: its name, linked objects (in swapped order), gradient setting,
// byte and text settings; whether its configuration names it home; its
// gradient, and its background colour only when the gradient is empty; one
// button of each navigation-button kind (target 0); its page switcher with the
// two navigation settings (from the switcher when it has one); its controls.
NewInterfacePageData newInterfacePageDataFromPage(const InterfacePage& page);
