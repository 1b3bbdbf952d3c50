#pragma once

// Where new KiNET power supplies come from: "From network" (found by a
// discovery) or "From library" (typed in by type and quantity).

#include "helpers/helper_menu_page.h"

class CreateKinetOutputsPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option { FromLibrary = 0, FromNetwork = 1 };

    explicit CreateKinetOutputsPage(HelperWidget& helper);

    void retranslate() override;
};
