#pragma once

// The last step of patching discovered ballasts: what the commit did, in
// words (fixtures kept, replaced, added and those whose ballasts did not
// answer), so that nothing changed unannounced; the new fixtures are placed
// nowhere and in no group, so the page says how to place them and offers to
// show them, selected, in the browser's fixture list they are dragged from.
// Each group's count stays in view over the list of what it holds, which
// scrolls (by wheel and keys) when a bus of many ballasts makes it long.

#include "helpers/helper_page.h"

class DaliDiscoveryHelperEngine;
class QLabel;
class QPushButton;
class VeskoHeaderLabel;

class DaliPatchSummaryPage : public HelperPage
{
    Q_OBJECT

public:
    DaliPatchSummaryPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine);

    void retranslate() override;
    void onActivated() override;

    QLabel* summaryLabel() const { return m_summary; }
    QLabel* countsLabel() const { return m_counts; }
    QPushButton* selectAddedButton() const { return m_selectAdded; }

signals:
    // The button: select the new fixtures, show them in the browser and
    // close, for them to be dragged onto the plan.
    void showAddedRequested();

private:
    void showTitle();
    void showTexts();

    DaliDiscoveryHelperEngine& m_engine;
    VeskoHeaderLabel* m_header;
    QLabel* m_counts;
    QLabel* m_summary;
    QPushButton* m_selectAdded;
};
