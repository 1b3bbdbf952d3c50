#pragma once

// "Edit the project properties": the menu of the project-properties helper,
// one card per group of properties (profile, locale, web interface), whose
// values are the Option numbers 0 to 2.

#include "helpers/helper_menu_page.h"

class ProjectPropertiesMenuPage : public HelperMenuPage
{
    Q_OBJECT

public:
    enum Option : int { Profile = 0, Locale = 1, WebInterface = 2 };
    Q_ENUM(Option)

    explicit ProjectPropertiesMenuPage(HelperWidget& helper);

    void retranslate() override;
};
