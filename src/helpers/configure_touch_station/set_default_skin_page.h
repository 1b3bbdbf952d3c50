#pragma once

// The touch-station helper's choice of the default skin while skins are
// linked to tags: the theme's skins as a carousel; "Select" takes the one
// showing.

#include "helpers/helper_page.h"

class AvailableSkinsWidget;
class ThemeModelCoordinator;
class VeskoTitleLabel;

class SetDefaultSkinPage : public HelperPage
{
    Q_OBJECT

public:
    SetDefaultSkinPage(HelperWidget& helper, ThemeModelCoordinator& coordinator);
    ~SetDefaultSkinPage() override;

    void retranslate() override;
    AvailableSkinsWidget* skins() const { return m_skins; }

private:
    VeskoTitleLabel* m_title = nullptr;
    AvailableSkinsWidget* m_skins = nullptr;
};
