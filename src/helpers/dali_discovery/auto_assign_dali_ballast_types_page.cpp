/*
 * Offers a two-answer menu keyed by plain booleans and words both answers with the one type name
 * the engine supplies. The constructor adds the items without text, then calls retranslate, which
 * fills in the words by the same values.
 */
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"

#include "helpers/dali_discovery/dali_discovery_helper_engine.h"

AutoAssignDaliBallastTypesPage::AutoAssignDaliBallastTypesPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine)
    : HelperMenuPage(helper)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("autoAssignDaliBallastTypesPage"));
    for (const bool all : {true, false}) {
        HelperChoice choice;
        choice.value = all;
        addItem(choice);
    }
    retranslate();
}

void AutoAssignDaliBallastTypesPage::retranslate()
{
    // Asked for anew on each call, so the texts follow the engine's current type name.
    const QString name = m_engine.singleTypeName();
    setTitle(tr("There is only one available DALI ballast type."));
    setSubtitle(tr("Do you want to assign %1 to all of the discovered ballasts?").arg(name));
    setItem(true, tr("Assign %1 to all discovered ballasts").arg(name),
            tr("All non-clashing discovered ballasts will be added to the patch."));
    setItem(false, tr("Customise the type assignment"),
            tr("You can also optionally leave some discovered ballasts unpatched."));
}
