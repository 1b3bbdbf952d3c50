#pragma once

// The touch-station helper's choice of the skin linked to one tag: the
// theme's skins as a carousel starting on the tag's skin (its linked skin,
// else the default skin); "Select" takes the one showing.

#include "helpers/helper_page.h"

#include <cstdint>

class AvailableSkinsWidget;
class ThemeModelCoordinator;
class VeskoTitleLabel;

class SelectSkinForTagPage : public HelperPage
{
    Q_OBJECT

public:
    SelectSkinForTagPage(HelperWidget& helper, ThemeModelCoordinator& coordinator);
    ~SelectSkinForTagPage() override;

    void retranslate() override;
    AvailableSkinsWidget* skins() const { return m_skins; }
    VeskoTitleLabel* title() const { return m_title; }

private:
    void onCurrentTagChanged(std::uint32_t tagId);

    ThemeModelCoordinator& m_coordinator;
    VeskoTitleLabel* m_title = nullptr;
    AvailableSkinsWidget* m_skins = nullptr;
};
