#pragma once

// The library holds exactly one DALI ballast type: the user may give it to
// every discovered ballast at once (true) or assign types one by one (false).

#include "helpers/helper_menu_page.h"

class DaliDiscoveryHelperEngine;

class AutoAssignDaliBallastTypesPage : public HelperMenuPage
{
    Q_OBJECT

public:
    AutoAssignDaliBallastTypesPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine);

    void retranslate() override;

private:
    DaliDiscoveryHelperEngine& m_engine;
};
