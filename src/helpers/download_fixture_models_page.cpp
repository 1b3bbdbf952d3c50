#include "helpers/download_fixture_models_page.h"

#include "helpers/fixture_model_helper_module.h"

#include <QPointer>

DownloadFixtureModelsPage::DownloadFixtureModelsPage(HelperWidget& helper, FixtureModelHelperModule& module)
    : HelperProgressPage(helper)
{
    setObjectName(QStringLiteral("downloadFixtureModelsPage"));
    QPointer<FixtureModelHelperModule> guarded(&module);
    operation = [guarded](ProgressHandler& handler) {
        if (guarded)
            guarded->downloadFixtureModels(handler);
    };
}
