/*
 * Builds the menu's three navigation cards and fills in their texts, using the Option value to
 * tell the cards apart and as what the helper receives when one is activated.
 */
#include "helpers/project_properties/project_properties_menu_page.h"

ProjectPropertiesMenuPage::ProjectPropertiesMenuPage(HelperWidget& helper) : HelperMenuPage(helper)
{
    setObjectName(QStringLiteral("projectPropertiesMenuPage"));
    qRegisterMetaType<Option>("ProjectPropertiesMenuPage::Option");
    QList<HelperChoice> items;
    // Titles and descriptions start empty. The cards have to be in place before retranslate runs,
    // since it addresses them by value.
    for (const Option option : {Profile, Locale, WebInterface})
        items.append(HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, QVariant::fromValue(option)});
    setItems(items);
    retranslate();
}

void ProjectPropertiesMenuPage::retranslate()
{
    setTitle(tr("Edit the project properties"));
    setItem(QVariant::fromValue(Profile), tr("Profile"), tr("Project name, author and notes"));
    setItem(QVariant::fromValue(Locale), tr("Locale"), tr("Time and date settings"));
    setItem(QVariant::fromValue(WebInterface), tr("Web Interface"), tr("Controller web interface settings"));
    setFinishButtonText(tr("Close"));
}
