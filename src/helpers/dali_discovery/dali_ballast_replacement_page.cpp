#include "helpers/dali_discovery/dali_ballast_replacement_page.h"

#include "helpers/dali_discovery/dali_discovery_helper_engine.h"

DaliBallastReplacementPage::DaliBallastReplacementPage(HelperWidget& helper, const DaliDiscoveryHelperEngine& engine)
    : HelperMenuPage(helper)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("daliBallastReplacementPage"));
    setWrapsDescriptions(true);
    for (const bool give : {true, false}) {
        HelperChoice choice;
        choice.value = give;
        addItem(choice);
    }
    retranslate();
}

void DaliBallastReplacementPage::retranslate()
{
    const int count = int(m_engine.replacementCandidates().size());
    setTitle(tr("%n new ballast(s) answer where the project's ballasts did not.", nullptr, count));
    setSubtitle(tr("Should each new ballast take over the fixture of the ballast it replaced?", nullptr, count));
    setItem(true, tr("Give the new ballast(s) their old fixture(s)", nullptr, count),
            m_engine.replacementChoiceText(true));
    setItem(false, tr("Patch the new ballast(s) as new fixture(s)", nullptr, count),
            m_engine.replacementChoiceText(false));
}

void DaliBallastReplacementPage::onActivated()
{
    // The fixtures named follow the last discovery.
    retranslate();
}
