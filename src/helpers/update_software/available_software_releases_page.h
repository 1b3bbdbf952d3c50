#pragma once

// The list of new releases of the program, one card per version; choosing
// one emits activated with the version packed into a number.

#include "helpers/helper_menu_page.h"

class SoftwareReleaseList;

class AvailableSoftwareReleasesPage : public HelperMenuPage
{
    Q_OBJECT

public:
    AvailableSoftwareReleasesPage(HelperWidget& helper, const SoftwareReleaseList& releases);

    void retranslate() override;
};
