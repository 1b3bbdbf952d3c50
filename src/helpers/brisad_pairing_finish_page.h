#pragma once

// The outcome of a pairing, titled with the processor's serial.

#include "helpers/brisad_result_page.h"

class BrisadPairingFinishPage : public BrisadResultPage
{
    Q_OBJECT

public:
    BrisadPairingFinishPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model);

protected:
    QString titleText() const override;
};
