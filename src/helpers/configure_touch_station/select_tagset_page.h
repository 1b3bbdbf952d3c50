#pragma once

// The touch-station helper's choice of the tag set whose tags select the
// skin: the project's tag sets as cards, switched-off ones drawn disabled
// and not taking clicks.

#include "helpers/helper_list_page.h"

#include <cstdint>

class ThemeModelCoordinator;

class SelectTagsetPage : public HelperListPage
{
    Q_OBJECT

public:
    SelectTagsetPage(HelperWidget& helper, ThemeModelCoordinator& coordinator);
    ~SelectTagsetPage() override;

    void retranslate() override;

signals:
    void tagSetPressed(std::uint32_t tagSetId);

private:
    ThemeModelCoordinator& m_coordinator;
};
