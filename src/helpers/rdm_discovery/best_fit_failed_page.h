#pragma once

// The end of the road when the devices do not fit the universe's free
// channels.

#include "helpers/helper_info_page.h"

class BestFitFailedPage : public HelperInfoPage
{
    Q_OBJECT

public:
    explicit BestFitFailedPage(HelperWidget& helper);

    void retranslate() override;
};
