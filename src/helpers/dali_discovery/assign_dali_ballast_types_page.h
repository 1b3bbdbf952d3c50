#pragma once

// Giving the discovered ballasts their fixture types: the ballasts on the
// left (clashing ones disabled), the library's DALI types on the right with
// check marks for the selected ballasts. The tree takes clicks only while
// some ballast is selected; leaving the page forgets the selection.

#include "helpers/helper_page.h"

class CheckedItemDelegate;
class DaliDiscoveryHelperEngine;
class QAction;
class QItemSelection;
class QListView;
class QTreeView;
class VeskoHeaderLabel;

class AssignDaliBallastTypesPage : public HelperPage
{
    Q_OBJECT

public:
    AssignDaliBallastTypesPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine);

    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;
    void styleChanged() override;
    void onActivated() override;
    QListView* ballastList() const { return m_list; }
    QTreeView* typeTree() const { return m_tree; }
    QAction* selectAllAction() const { return m_selectAll; }

private:
    void showSubtitle();
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    DaliDiscoveryHelperEngine& m_engine;
    QAction* m_selectAll;
    VeskoHeaderLabel* m_header;
    QListView* m_list;
    QTreeView* m_tree;
    CheckedItemDelegate* m_treeDelegate;
};
