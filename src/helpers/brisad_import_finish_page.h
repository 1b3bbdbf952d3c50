#pragma once

// The outcome of an import of a processor's configuration. Nothing in the
// application shows it yet.

#include "helpers/brisad_result_page.h"

class BrisadImportFinishPage : public BrisadResultPage
{
    Q_OBJECT

public:
    BrisadImportFinishPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model);

protected:
    QString titleText() const override;
};
