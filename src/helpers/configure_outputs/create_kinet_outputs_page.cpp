/*
 * Builds a two-choice menu with the network choice first; the choices are added without text and
 * carry their Option number, and retranslate() passes those same numbers when it fills in the
 * words.
 */
#include "helpers/configure_outputs/create_kinet_outputs_page.h"

CreateKinetOutputsPage::CreateKinetOutputsPage(HelperWidget& helper)
    : HelperMenuPage(helper)
{
    setObjectName(QStringLiteral("createKinetOutputsPage"));
    addItem(HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, int(FromNetwork)});
    addItem(HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, int(FromLibrary)});
    retranslate();
}

void CreateKinetOutputsPage::retranslate()
{
    setTitle(tr("Add KiNET Outputs"));
    setItemText(int(FromNetwork), tr("From network"));
    setItemText(int(FromLibrary), tr("From library"));
}
