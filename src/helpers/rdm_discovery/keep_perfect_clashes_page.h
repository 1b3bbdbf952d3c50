#pragma once

// Whether devices of one type found at one address stay together there (and
// become one fixture) or are given addresses of their own.

#include "helpers/helper_menu_page.h"

class KeepPerfectClashesPage : public HelperMenuPage
{
    Q_OBJECT

public:
    explicit KeepPerfectClashesPage(HelperWidget& helper);

    void retranslate() override;
};
