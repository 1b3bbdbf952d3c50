#include "helpers/download_fixture_models_page.h"

#include "helpers/fixture_model_page_services.h"

DownloadFixtureModelsPage::DownloadFixtureModelsPage(HelperWidget& helper, const FixtureModelPageServices& services)
    : HelperProgressPage(helper)
{
    setObjectName(QStringLiteral("downloadFixtureModelsPage"));
    operation = services.downloadFixtureModels;
}
