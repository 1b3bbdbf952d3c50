#pragma once

// Downloads the fixture types checked in the online library, with their
// progress, as soon as it is shown; Cancel stops the download and returns to
// the online library with the checks kept.

#include "helpers/helper_progress_page.h"

struct FixtureModelPageServices;

class DownloadFixtureModelsPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DownloadFixtureModelsPage(HelperWidget& helper, const FixtureModelPageServices& services);
};
