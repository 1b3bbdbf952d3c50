#pragma once

// The "Configure pages" step of the touch-station helper: the tree of the
// stations' space with its groups and child spaces, and beside it the panel
// that switches the fixture pages and their options of the selected rows.
// The switches are undo steps on the step's own stack, which the
// application's undo acts on while the step is shown; leaving the step drops
// that history and, backwards or forwards, hands the pages to the page
// coordinator.

#include "helpers/helper_page.h"

#include <QUndoStack>

class ActiveFixturePageTemplates;
class FixturePageModel;
class FixturePagePropertyModel;
class FixturePagePropertyWidget;
class PageModelCoordinator;
class QLabel;
class QTreeView;
class SpaceGroupCache;
class SpaceMetaData;
class UndoFramework;
class VeskoHeaderLabel;

class ConfigureFixturePagesPage : public HelperPage
{
    Q_OBJECT

public:
    // The space metadata and group cache colour the tree's cards; either may be null.
    ConfigureFixturePagesPage(HelperWidget& helper, PageModelCoordinator& pages, UndoFramework& undo,
                              const SpaceMetaData* spaces = nullptr, const SpaceGroupCache* groups = nullptr);
    ~ConfigureFixturePagesPage() override;

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    QTreeView* tree() const { return m_tree; }
    QLabel* spaceLimitNote() const { return m_spaceLimit; }
    FixturePagePropertyWidget* propertyWidget() const { return m_properties; }
    FixturePagePropertyModel* propertyModel() const { return m_propertyModel; }
    ActiveFixturePageTemplates* templates() const { return m_templates; }
    FixturePageModel* pageModel() const { return m_model; }
    QUndoStack& undoStack() { return m_stack; }

private:
    void onSelectionChanged();

    PageModelCoordinator& m_pages;
    QUndoStack m_stack;
    UndoFramework& m_undo;
    ActiveFixturePageTemplates* m_templates = nullptr;
    FixturePageModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    FixturePagePropertyModel* m_propertyModel = nullptr;
    FixturePagePropertyWidget* m_properties = nullptr;
    VeskoHeaderLabel* m_header = nullptr;
    // Why the tree offers only part of the project's spaces; hidden when it
    // offers them all.
    QLabel* m_spaceLimit = nullptr;
};
