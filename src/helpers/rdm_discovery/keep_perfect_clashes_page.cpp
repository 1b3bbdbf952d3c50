/*
 * Asks a yes or no question and hands the answer on as a bool, which the helper stores before it
 * goes on.
 */
#include "helpers/rdm_discovery/keep_perfect_clashes_page.h"

KeepPerfectClashesPage::KeepPerfectClashesPage(HelperWidget& helper) : HelperMenuPage(helper)
{
    setObjectName(QStringLiteral("keepPerfectClashesPage"));
    // The bool is both the answer and the key by which setItemText finds the item.
    addItem({QString(), QString(), HelperChoiceKind::Navigation, true});
    addItem({QString(), QString(), HelperChoiceKind::Navigation, false});
    retranslate();
}

void KeepPerfectClashesPage::retranslate()
{
    setTitle(tr("Keep perfect clashes?"));
    setSubtitle(tr("A perfect clash is when multiple devices of the same type are found at the same address."));
    setItemText(true, tr("Yes"));
    setItemText(false, tr("No"));
}
