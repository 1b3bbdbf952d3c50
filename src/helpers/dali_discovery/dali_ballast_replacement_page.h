#pragma once

// New ballasts answer at the short addresses of ballasts of the project that
// did not answer, as when a broken ballast was swapped on site: the user
// chooses whether each new ballast takes over the fixture of the one it
// replaced, keeping its place, groups and scenes (true), or becomes a new
// fixture while the old one leaves the patch (false). Each answer names the
// fixtures and addresses it concerns; nothing is given before one is chosen.

#include "helpers/helper_menu_page.h"

class DaliDiscoveryHelperEngine;

class DaliBallastReplacementPage : public HelperMenuPage
{
    Q_OBJECT

public:
    DaliBallastReplacementPage(HelperWidget& helper, const DaliDiscoveryHelperEngine& engine);

    void retranslate() override;
    void onActivated() override;

private:
    const DaliDiscoveryHelperEngine& m_engine;
};
