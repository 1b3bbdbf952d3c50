#pragma once

// The properties panel of the main window: what is selected decides the page.
// With media clips selected it shows the media clip properties; with scenes
// selected (or one open in the scene editor) the scene properties; with the
// controller chosen in the network strip its status, actions and output
// settings (the controller stays selected from the project's start, so its
// selection alone does not take the panel over); with remote devices
// selected their properties and actions; otherwise
// the project page, with the canvas settings, the project's profile and its
// summary sentences. With stations selected (and no clips or chosen
// controller) the station page, before the page of their remote devices: the
// devices' name and the station settings.
//
// The panel also holds views wrapped in containers with their tool bars (one
// per view, added once) and a "Nothing is selected" page. Once it follows the
// editing context, a context with a view of its own shows that view while
// anything of the context's array is selected, else the no-selection page;
// the context Home leaves the page alone unless one of the project, media,
// scene or controller pages is shown. Modes that bring an editor of their own
// push a page (their view, or the current page kept when they have none) and
// their exit brings the page current on entry back; while one of them is
// active neither context nor selection changes the page.

#include "widgets/lazy_properties_page.h"
#include "widgets/properties_container_widget.h"

#include <QLayout>
#include <QStackedWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Pellin {
class LengthStrategy;
} // namespace Pellin
class AbstractPropertyModel;
class NoSelectionLabel;
class QAbstractState;
class VeskoContextManager;
enum class VeskoContext : std::uint8_t;
class CanvasPropertyWidget;
class ControllerPropertyWidget;
class DevicePropertyWidget;
class OutputSettingsWidget;
class QAction;
class QToolButton;
class IdChangeSet;
class MediaClipPropertyWidget;
class PropertyTextsWidget;
class ScenePropertyModel;
class ScenePropertiesWidget;
class VeskoSelectionManager;

class PropertiesPanel : public QStackedWidget
{
    Q_OBJECT

public:
    enum Page : int {
        ProjectPage = 0,
        MediaClipPage = 1,
        ScenePage = 2,
        ControllerPage = 3,
        DevicePage = 4,
    };
    struct Models
    {
        AbstractPropertyModel* canvas = nullptr;
        AbstractPropertyModel* profile = nullptr;
        AbstractPropertyModel* summary = nullptr;
        AbstractPropertyModel* mediaClips = nullptr;
        ScenePropertyModel* scenes = nullptr;
        // Its actions include the selected unit's "Beacon".
        AbstractPropertyModel* controller = nullptr;
        AbstractPropertyModel* outputs = nullptr;
        // Its actions include the selected devices' "Beacon".
        AbstractPropertyModel* remoteDevices = nullptr;
        AbstractPropertyModel* deviceNames = nullptr;
        AbstractPropertyModel* stations = nullptr;
    };

    // The modes that bring a page of their own; null states are skipped.
    struct ModeStates
    {
        QAbstractState* select = nullptr;
        QAbstractState* fixtureArrayPainter = nullptr;
        QAbstractState* fixtureOrder = nullptr;
        QAbstractState* editScene = nullptr;
        QAbstractState* timelineElementPainter = nullptr;
        QAbstractState* sceneFixtureSampler = nullptr;
        QAbstractState* spaceFixtureSampler = nullptr;
    };
    // The page each mode pushes; null keeps the page current on entry.
    struct ModeViews
    {
        QWidget* fixtureArrayPainter = nullptr;
        QWidget* fixtureOrder = nullptr;
        QWidget* editScene = nullptr;
        QWidget* timelineElementPainter = nullptr;
        QWidget* fixtureSampler = nullptr;
    };

    PropertiesPanel(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy,
                    VeskoSelectionManager& selection, QWidget* parent = nullptr);
    ~PropertiesPanel() override;

    CanvasPropertyWidget* canvas() const { return m_canvas; }
    PropertyTextsWidget* profile() const { return m_profile; }
    PropertyTextsWidget* summary() const { return m_summary; }
    // The media clips' view, its page built first when it was not shown yet.
    MediaClipPropertyWidget* mediaClips() const;
    // Null when the panel was made without scene properties; its page built
    // first when it was not shown yet.
    ScenePropertiesWidget* scenes() const;
    // The controller's views and the devices' view, their page built first
    // when it was not shown yet.
    ControllerPropertyWidget* controller() const;
    OutputSettingsWidget* outputSettings() const;
    DevicePropertyWidget* devices() const;

    // The user chose the selected controller (in the network strip): its page
    // is shown until it is deselected or clips or scenes are selected.
    void showControllerPage();
    // The controller page's button of one of its actions (in a section or
    // the tool bar, a shown one first); null when absent.
    QToolButton* controllerButton(const QAction* action) const;
    // The device page's button of one of its actions; null when absent.
    QToolButton* deviceButton(const QAction* action) const;

    // Wraps the view in a container with its tool bar as the next page; a
    // view added before is left as it is. Returns the view.
    template <class View>
    View* addView(View* view, bool scrolled = true)
    {
        if (!m_containers.count(view))
            addContainer(view, new PropertiesContainerWidget(view, scrolled, this));
        return view;
    }
    // Like addView for a view built the first time its page is shown; the
    // page stands for the view wherever a view is passed, and pageOf finds
    // the page from either once the view is built.
    template <class View>
    LazyPropertiesPage* addLazyView(std::function<View*()> make, bool scrolled = true)
    {
        auto* page = new LazyPropertiesPage(
            [make = std::move(make), scrolled](LazyPropertiesPage& page) -> QWidget* {
                View* view = make();
                page.layout()->addWidget(new PropertiesContainerWidget(view, scrolled, &page));
                return view;
            },
            this);
        addLazyPage(page);
        return page;
    }
    // The page of a view or of one of the four fixed pages; null for others.
    QWidget* pageOf(const QWidget* view) const;
    NoSelectionLabel* noSelectionPage() const { return m_noSelection; }
    // Empties the history and shows the view's page (nothing for an unknown view).
    void showView(QWidget* view);
    // Keeps the current page on the history and shows the view's page.
    void pushView(QWidget* view);
    // Back to the page on top of the history, or the no-selection page.
    void popView();
    // The no-selection page; the history stays.
    void showNoSelectionPage();
    const std::vector<QWidget*>& history() const { return m_history; }

    // The context's view is shown while anything of the array is selected.
    void setContextView(VeskoContext context, std::uint32_t arrayId, QWidget* view);
    void followContext(VeskoContextManager& context);
    void followModes(const ModeStates& states, const ModeViews& views);
    // Settles the page from the modes, the context and the selection.
    void refresh();

private:
    struct ContextView
    {
        std::uint32_t arrayId = 0;
        QWidget* view = nullptr;
    };

    LazyPropertiesPage* makeLazyFixedPage(LazyPropertiesPage::Builder builder);
    QWidget* makeMediaClipPage(const Models& models);
    QWidget* makeControllerPage(const Models& models);
    QWidget* makeDevicePage(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy);
    QWidget* makeScenePage(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy);
    QToolButton* buttonOnPage(Page page, const QAction* action) const;
    void addContainer(QWidget* view, QWidget* container);
    void addLazyPage(LazyPropertiesPage* page);
    // Shows a page, its view built first when it has none yet.
    void showPage(QWidget* page);
    void setPage(QWidget* page);
    // Whether a mode that brings its own page is active.
    bool modeKeepsPage() const;
    bool showsFixedPage() const;
    void followMode(QAbstractState* state, QWidget* view);
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void showChosenPage();

    VeskoSelectionManager& m_selection;
    CanvasPropertyWidget* m_canvas = nullptr;
    PropertyTextsWidget* m_profile = nullptr;
    PropertyTextsWidget* m_summary = nullptr;
    MediaClipPropertyWidget* m_mediaClips = nullptr;
    ScenePropertyModel* m_sceneModel = nullptr;
    ScenePropertiesWidget* m_scenes = nullptr;
    bool m_controllerChosen = false;
    ControllerPropertyWidget* m_controller = nullptr;
    OutputSettingsWidget* m_outputSettings = nullptr;
    DevicePropertyWidget* m_devices = nullptr;
    LazyPropertiesPage* m_mediaClipPage = nullptr;
    LazyPropertiesPage* m_scenePage = nullptr;
    LazyPropertiesPage* m_controllerPage = nullptr;
    LazyPropertiesPage* m_devicePage = nullptr;
    NoSelectionLabel* m_noSelection = nullptr;
    VeskoContextManager* m_context = nullptr;
    std::map<const QWidget*, QWidget*> m_containers;
    std::map<VeskoContext, ContextView> m_contextViews;
    std::vector<QWidget*> m_history;
    std::vector<QAbstractState*> m_pageModes;
};
