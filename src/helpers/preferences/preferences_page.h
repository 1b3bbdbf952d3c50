#pragma once

// The one page of the preferences helper: its title above the editors.

#include "helpers/helper_page.h"

class PreferencesPropertyWidget;
class VeskoTitleLabel;

class PreferencesPage : public HelperPage
{
    Q_OBJECT

public:
    // Takes the widget as its child.
    PreferencesPage(HelperWidget& helper, PreferencesPropertyWidget* widget);

    void retranslate() override;

private:
    VeskoTitleLabel* m_title = nullptr;
};
