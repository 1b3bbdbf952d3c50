#pragma once

// The application's only main window: a landing page while no project is
// active, else the workspace (plan, browser, properties and tools). It owns
// the main menu with its buttons and the two tool bars, keeps the window
// title and its own geometry across runs, and leaves the current mode of the
// plan on Escape.

#include "pellin_widgets/translatable_widget.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

class Browser;
class FieldKeyRouting;
class PaneFocusCycle;
class ContextWidget;
class HomeWidget;
class StateToolBar;
class LandingWidget;
class PellinApp;
class ProgressHandler;
class VeskoProgressOverlayWidget;
class VeskoPlanView;
class WalkthroughOverlay;
class PainterWidget;
class PatchWidget;
class PlanFilterWidget;
class PlanItemVisibilityMaskAction;
class VeskoPopoverWidgetDelegate;
class PopoverWidgetAction;
class QAction;
class SplitterGeometryManager;
class QMenu;
class RecentFileMenu;
class NetworkContextWidget;
class ControlContextWidget;
class LazyPropertiesPage;
class ObjectContextMenus;
class SelectionContextWidget;
class PropertiesPanel;
class SceneEditorContextWidget;
class SceneEditorPropertiesWidget;
class ScenePropertiesWidget;
class SceneTaggingPanel;
class QSplitter;
class QStackedWidget;
class QToolBar;
class VeskoAppEngine;
struct HelpCenterServices;
struct WalkthroughListServices;

class IdChangeSet;
class ObjectCreatedEvent;

class UndoMenuEntries;

class VeskoGui : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    static constexpr int LandingPageIndex = 0;
    static constexpr int WorkspacePageIndex = 1;

    VeskoGui(PellinApp& application, VeskoAppEngine& engine);
    ~VeskoGui() override;

    // Builds the pages, menus and tool bars and restores the geometry; once,
    // before the window is first shown.
    // The fixture actions' shortcuts and the plan's fixture context menu.
    void connectFixtureActions();
    void createLayout();

    // Drives the progress overlay: value, maximum, text and detail text.
    std::unique_ptr<ProgressHandler> createProgressHandler();
    VeskoProgressOverlayWidget* progressOverlay() const { return m_progress; }

    void showWorkspace();
    void showLandingPage();
    // A notice of the start on the landing page (empty: none); once the
    // layout is built. The fixture library's files that could not be read
    // are named after it.
    void setLandingNotice(const QString& text);
    int currentPage() const;
    bool isWorkspaceEnabled() const;
    void setDocumentModified(bool modified);
    void disableWorkspace();
    void enableWorkspace();

    // The panels follow the selection; the window hears of it last.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // A new object is shown by the browser and the context panel.
    void forwardObjectCreated(const ObjectCreatedEvent& event);
    // What the walkthrough overlay makes of an input event the walkthrough
    // executor declined; false while no overlay is shown.
    bool filterWalkthroughEvent(QObject* receiver, QEvent* event);

    // Null before the layout is built.
    WalkthroughOverlay* walkthroughOverlay() const { return m_walkthroughOverlay; }
    VeskoPlanView* planView() const { return m_planView; }
    Browser* browser() const { return m_browser; }
    NetworkContextWidget* networkPanel() const { return m_network; }
    // The tabs below the plan and the page of their "Control" tab.
    SelectionContextWidget* selectionContext() const { return m_selectionContext; }
    ControlContextWidget* controlPanel() const { return m_control; }
    PropertiesPanel* propertiesPanel() const { return m_propertiesPanel; }
    // The pages of the context area, which follow the modes.
    ContextWidget* contextPanel() const { return m_contextPages; }
    StateToolBar* stateToolBar() const { return m_stateToolBar; }
    // The tags of the selected scenes, in the context panel.
    SceneTaggingPanel* sceneTaggingPanel() const { return m_sceneTagging; }
    // The properties panel's scene view (its page built first when it was not shown yet).
    ScenePropertiesWidget* sceneProperties() const;
    // The scene editor's context page, and its properties view (each built on first use).
    SceneEditorContextWidget* sceneEditorContext() const;
    SceneEditorPropertiesWidget* sceneEditorProperties() const;
    QAction* themeAction() const { return m_themeAction; }
    PlanItemVisibilityMaskAction* filterAction() const { return m_filterAction; }
    VeskoPopoverWidgetDelegate* popoverDelegate() const { return m_popoverDelegate.get(); }
    // The tool bar's add action (its popover holds the painter panel).
    PopoverWidgetAction* addItemsAction() const { return m_addAction; }
    PainterWidget* painterPanel() const { return m_painter.get(); }
    PlanFilterWidget* planFilter() const { return m_planFilter.get(); }
    QAction* styleHelperAction() const { return m_styleHelperAction; }
    QAction* downloadProjectAction() const { return m_downloadProjectAction; }
    QAction* saveForControllerAction() const { return m_saveForControllerAction; }
    QMenu* mainMenu() const { return m_mainMenu; }
    // The main menu's Undo and Redo entries.
    UndoMenuEntries* undoMenuEntries() const { return m_undoEntries; }
    // The main menu's "Help" menu; null before the layout is built.
    QMenu* helpMenu() const { return m_helpMenu; }
    // The menu a group row of the browser's space list opens: the group
    // property model's actions. Null before the layout is built.
    QMenu* groupContextMenu() const { return m_groupMenu; }
    // Opens the context menus of project objects; null before the layout is built.
    ObjectContextMenus* objectMenus() const { return m_objectMenus.get(); }
    RecentFileMenu* recentFileMenu() const { return m_recentMenu; }
    QToolBar* workspaceToolBar() const { return m_workspaceToolBar; }

    // Where the window comes up: the saved rectangle when it meets a screen's
    // available area, else that size centred on the primary screen's; the
    // default size is at most 1024 by 768 centred on the primary screen. A
    // saved size larger than the area it comes up in is fitted into it.
    static QRect placement(const QList<QRect>& availableAreas, const QRect& primaryArea,
                           std::optional<QPoint> savedPosition, std::optional<QSize> savedSize);
    // The window's rectangle moved, and shrunk where it must, so that the
    // window with its frame's margins around it lies inside the available
    // area: on a screen no larger than the first-start size, the window
    // manager's title bar must not push the window's bottom off the screen.
    static QRect fittedInto(const QRect& window, const QMargins& frame, const QRect& area);
    // On a first start (no saved place), or where a saved size larger than
    // the screen was fitted into it, once the window system has put its
    // frame around the shown window: the window fitted into its screen's
    // available area with that frame (the title bar pushed the bottom off
    // the screen). A saved place that fits stays where the user left it; a
    // maximised or full-screen window is left alone.
    void keepFittedFrameOnScreen();
    // "<file name> - Kivorra", "Unsaved - Kivorra" or "Kivorra".
    static QString titleFor(const QString& projectPath, bool projectOpen);

    // The window's texts in the current language.
    void retranslate() override;
    // From the open project's file path (or none); also when the project closes.
    void refreshTitle();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showLandingNotice();
    // The overlay shows the executor's running walkthrough; its bubble drives it.
    void connectWalkthroughOverlay();
    // Configure... and Show grid are off while a plan tool mode runs.
    void setToolModeActionsEnabled(bool enabled);
    void refreshStyle();
    void keepContextAreaOpen();
    // The area's least height from the tabs' (keepContextAreaOpen) and the
    // page it shows now.
    void fitContextArea();
    void restoreGeometry();
    void saveGeometry();
    void toggleTheme();
    // The parts of the window createLayout builds, in its order.
    void createPages();
    void createPlanAndBrowser();
    void createPropertiesPanel();
    void createContextArea();
    void createMenusAndToolBars();
    void connectPlanNotices();
    void layOutPages();
    void buildMainMenu();
    void installHelperLaunchers();
    // The constructor's steps, in its order.
    void connectApplicationHelpers();
    void createWindowActions(VeskoAppEngine& engine);
    void createPainter(PellinApp& application, VeskoAppEngine& engine);
    // The developer shortcuts and the Save action's own shortcut.
    void installWindowShortcuts(VeskoAppEngine& engine);
    // The text fields' Undo and Redo and the mouse wheel over controls, application-wide.
    void installInputRouting(VeskoAppEngine& engine);
    // Puts the focus on the plan (else the window's first control) when it
    // rests on nothing shown, as after a helper closed over a page now gone.
    void giveFocusAHome();
    bool restsOnNothingShown(const QWidget* focus) const;
    // F6 and Shift+F6 between the panes of the workspace, and Tab through
    // them in reading order.
    void installPaneKeys();
    // Keys of their own for the patch page's address field and universe list.
    void installPatchPageKeys();
    void installMainMenuKey();
    void followModeStates(VeskoAppEngine& engine);
    // The keyboard to the plan, when it is shown.
    void focusPlan();
    // The title, the theme and the panel preferences.
    void followApplication(PellinApp& application, VeskoAppEngine& engine);
    void setProjectActionsShown(bool shown);
    WalkthroughListServices walkthroughListServices();
    HelpCenterServices helpCenterServices();
    // The controller page's buttons: the beacon, then the controller's own.
    // The properties panel follows the editing context and the modes.
    void followWithPropertiesPanel();
    LazyPropertiesPage* buildSceneEditorContext();
    // The group actions' shortcuts in the window and their context menu.
    void buildGroupActions();
    // The scene menu of the browser's scene list and of the plan.
    void buildSceneActions();
    void buildObjectMenus();
    // The menu of a plan item: a fixture instance (4), scene (48), space (45)
    // or station (50).
    void openPlanItemMenu(int arrayId, int objectId, const QPoint& screenPos);
    // The menus the browser's rows and the network strip's cards open.
    void connectBrowserMenus();
    // The tabs below the plan with their pages and tool bar.
    SelectionContextWidget* buildSelectionContext();
    PatchWidget* buildPatchPage();
    HomeWidget* buildHomePage();
    // The live output's status line beside its buttons.
    QWidget* buildLiveOutputStatus();
    QToolBar* makeToolBar();
    // The browser shown on its fixture list with these fixtures in view.
    void showFixturesInBrowser(const std::vector<std::int32_t>& fixtures);
    void applyPanelVisibility(unsigned id, bool visible);

    PellinApp& m_application;
    VeskoAppEngine& m_engine;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_landingPage = nullptr;
    QWidget* m_workspacePage = nullptr;
    QWidget* m_workspaceBackground = nullptr;
    LandingWidget* m_landing = nullptr;
    QString m_startNotice;
    WalkthroughOverlay* m_walkthroughOverlay = nullptr;
    // The look of every popover while this window lives.
    std::unique_ptr<VeskoPopoverWidgetDelegate> m_popoverDelegate;
    // Popover contents: owned here, lent to a popover while it is open.
    std::unique_ptr<PlanFilterWidget> m_planFilter;
    PlanItemVisibilityMaskAction* m_filterAction = nullptr;
    std::unique_ptr<PainterWidget> m_painter;
    PopoverWidgetAction* m_addAction = nullptr;
    // Add's key and the main menu's entry for it.
    QAction* m_addEntry = nullptr;
    QAction* m_styleHelperAction = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_themeAction = nullptr;
    QAction* m_downloadProjectAction = nullptr;
    QAction* m_saveForControllerAction = nullptr;
    QAction* m_openMainMenuAction = nullptr;
    QAction* m_mainMenuAction = nullptr;
    QMenu* m_mainMenu = nullptr;
    UndoMenuEntries* m_undoEntries = nullptr;
    QMenu* m_groupMenu = nullptr;
    std::unique_ptr<ObjectContextMenus> m_objectMenus;
    RecentFileMenu* m_recentMenu = nullptr;
    QToolBar* m_landingToolBar = nullptr;
    QToolBar* m_workspaceToolBar = nullptr;
    VeskoPlanView* m_planView = nullptr;
    // The window's text fields leave Undo and Redo to the project when they hold no typed edit.
    FieldKeyRouting* m_fieldKeys = nullptr;
    std::unique_ptr<PaneFocusCycle> m_paneCycle;
    Browser* m_browser = nullptr;
    QWidget* m_properties = nullptr;
    PropertiesPanel* m_propertiesPanel = nullptr;
    QWidget* m_context = nullptr;
    SceneTaggingPanel* m_sceneTagging = nullptr;
    bool m_hasSceneProperties = false;
    SceneEditorContextWidget* m_sceneEditorContext = nullptr;
    LazyPropertiesPage* m_sceneEditorContextPage = nullptr;
    LazyPropertiesPage* m_sceneEditorPage = nullptr;
    // The array's fields, the plan's next pane while an array is laid out.
    LazyPropertiesPage* m_arrayFieldsPage = nullptr;
    NetworkContextWidget* m_network = nullptr;
    ControlContextWidget* m_control = nullptr;
    SelectionContextWidget* m_selectionContext = nullptr;
    ContextWidget* m_contextPages = nullptr;
    // The least height of the area below the plan that the tabs ask for.
    int m_tabsLeastHeight = 0;
    StateToolBar* m_stateToolBar = nullptr;
    QSplitter* m_browserSplitter = nullptr;
    QSplitter* m_contextSplitter = nullptr;
    std::unique_ptr<SplitterGeometryManager> m_splitters;
    VeskoProgressOverlayWidget* m_progress = nullptr;
    bool m_layoutCreated = false;
    // Placed at the default size and place, or a saved size fitted to the
    // screen: no saved place to keep.
    bool m_fitFrameWhenShown = false;
};
