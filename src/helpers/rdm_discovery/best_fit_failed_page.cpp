/*
 * Gives an information page its object name and two fixed texts, which the constructor sets
 * through the method that renews the translations.
 */
#include "helpers/rdm_discovery/best_fit_failed_page.h"

BestFitFailedPage::BestFitFailedPage(HelperWidget& helper) : HelperInfoPage(helper)
{
    setObjectName(QStringLiteral("bestFitFailedPage"));
    retranslate();
}

void BestFitFailedPage::retranslate()
{
    setTitle(tr("Failed to address the devices"));
    setSubtitle(tr("It was not possible to address the discovered devices within the available space."));
}
