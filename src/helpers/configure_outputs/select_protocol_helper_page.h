#pragma once

// The first step of the output configuration: one card per protocol (DMX,
// Art-Net, sACN, KiNET, valued by their protocol bit), each saying how many
// universes of that protocol the project has. The counts follow the universe
// list while the helper runs.

#include "helpers/helper_menu_page.h"

#include <map>

class QAbstractItemModel;

class SelectProtocolHelperPage : public HelperMenuPage
{
    Q_OBJECT

public:
    SelectProtocolHelperPage(HelperWidget& helper, QAbstractItemModel& universes);

    void retranslate() override;
    // Universes per protocol bit, as last counted.
    int universeCount(int protocol) const;

private:
    void recount();

    QAbstractItemModel& m_universes;
    std::map<int, int> m_counts;
};
