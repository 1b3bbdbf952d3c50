#pragma once

// Adds sACN universes from typed numbers and ranges, numbered from 1 (stored
// from 0).

#include "helpers/configure_outputs/create_universe_helper_page.h"

class CreateSacnUniverseHelperPage : public CreateUniverseHelperPage
{
    Q_OBJECT

public:
    CreateSacnUniverseHelperPage(HelperWidget& helper, QAbstractItemModel& universes);

    void retranslate() override;
    void onActivated() override;
};
