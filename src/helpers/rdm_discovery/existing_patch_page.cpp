/*
 * Asks a two-way question whose answer travels as the number of the chosen option; the helper
 * compares it with KeepPatch and stores the result.
 */
#include "helpers/rdm_discovery/existing_patch_page.h"

#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "text_utils/text_utils.h"

ExistingPatchPage::ExistingPatchPage(HelperWidget& helper, RdmDiscoveryHelperModel& model)
    : HelperMenuPage(helper), m_model(model)
{
    setObjectName(QStringLiteral("existingPatchPage"));
    // Added without texts: retranslate fills them in, finding each item by the option number given
    // here.
    addItem({QString(), QString(), HelperChoiceKind::Navigation, int(Option::KeepPatch)});
    addItem({QString(), QString(), HelperChoiceKind::Navigation, int(Option::DiscardPatch)});
    retranslate();
}

void ExistingPatchPage::retranslate()
{
    setTitle(tr("There is existing patch on %1.").arg(TextUtils::outputDescription(m_model.universeAddress(), false)));
    setSubtitle(tr("Do you want to keep the patch?"));
    setItemText(int(Option::KeepPatch), tr("Keep patch"));
    setItemText(int(Option::DiscardPatch), tr("Discard patch"));
}
