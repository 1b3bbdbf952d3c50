#pragma once

// New ballasts answer at the short addresses of ballasts of the project that
// did not answer, as when a broken ballast was swapped on site: for each of
// them apart the user chooses whether it takes over the fixture of the one it
// replaced, keeping its place, groups and scenes, or becomes a new fixture
// while the old one leaves the patch (the choice made until one is given).
// Each row names its short address and fixture and says what its answer
// does; Next goes on with the answers as they stand.

#include "helpers/helper_page.h"

#include <vector>

class DaliDiscoveryHelperEngine;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class VeskoHeaderLabel;

class DaliBallastReplacementPage : public HelperPage
{
    Q_OBJECT

public:
    DaliBallastReplacementPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine);

    void retranslate() override;
    void onActivated() override;

    // The answer of the row of the new ballast at `address` (0 to 63):
    // giving it the old fixture (true) or a new one (false); null for an
    // address without a row.
    QRadioButton* choiceButton(int address, bool give) const;
    // What the row of that ballast says it does now; null without a row.
    QLabel* rowDescription(int address) const;

private:
    struct Row
    {
        int address = -1;
        std::int32_t fixture = -1;
        QLabel* name = nullptr;
        QRadioButton* give = nullptr;
        QRadioButton* fresh = nullptr;
        QLabel* description = nullptr;
    };

    void rebuild();
    void applyTexts(Row& row) const;
    const Row* rowAt(int address) const;

    DaliDiscoveryHelperEngine& m_engine;
    VeskoHeaderLabel* m_header;
    QVBoxLayout* m_rows = nullptr;
    std::vector<Row> m_list;
};
