/*
 * Builds the fixed pages and the no-selection page, then keeps one page of the stack current as
 * selection, context and modes change. Those changes mostly lead to refresh(), which yields to an
 * active mode, then to a view registered for the context, and last to showChosenPage().
 * m_containers maps a view, or a page itself, to the page that shows it, and pageOf() reads it;
 * lazy pages add their view once it is built. m_history holds the pages popView() returns to, and
 * setPage() empties it, so refresh() must not change pages while a mode's page is pushed.
 */
#include "widgets/properties_panel.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "model/core/project_arrays.h"
#include "pellin_core/id_change_set.h"
#include "property_models/scene_property_model.h"
#include "widgets/canvas_property_widget.h"
#include "widgets/controller_property_widget.h"
#include "widgets/device_property_widget.h"
#include "widgets/media_clip_property_widget.h"
#include "widgets/no_selection_label.h"
#include "widgets/output_settings_widget.h"
#include "widgets/property_texts_widget.h"
#include "widgets/scene/scene_properties_widget.h"

#include <QAbstractState>
#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The label's font cannot be changed in place: a copy is made bold and set back, which keeps
    // its family and size.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Room for nine tool buttons in a view's tool bar, from the style's metrics.
int panelWidth(const QWidget& panel)
{
    const QStyle* style = panel.style();
    QStyleOptionToolButton option;
    const int icon = style->pixelMetric(QStyle::PM_ToolBarIconSize, &option, &panel);
    const int button = style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(icon, icon), &panel).width();
    const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &panel);
    const int margin = style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &panel);
    // Each button counts with one spacing, and the margin is added for both ends: a button 30
    // wide, spacing 2 and margin 1 give 9 * 32 + 2 = 290.
    return 9 * (button + spacing) + 2 * margin;
}

} // namespace

PropertiesPanel::PropertiesPanel(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy,
                                 VeskoSelectionManager& selection, QWidget* parent)
    : QStackedWidget(parent)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("propertiesStack"));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("projectProperties"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page's heading names it for a reader when it takes the focus.
    scroll->setAccessibleName(tr("Project properties"));
    auto* project = new QWidget(scroll);
    auto* layout = new QVBoxLayout(project);
    layout->addWidget(heading(tr("Project"), project));
    m_profile = new PropertyTextsWidget(QStringLiteral("projectProfile"), project);
    m_profile->setModel(models.profile);
    layout->addWidget(m_profile);
    m_summary = new PropertyTextsWidget(QStringLiteral("projectSummary"), project);
    m_summary->setModel(models.summary);
    layout->addWidget(m_summary);
    layout->addWidget(heading(tr("Canvas"), project));
    m_canvas = new CanvasPropertyWidget(strategy, project);
    m_canvas->setModel(models.canvas);
    layout->addWidget(m_canvas);
    layout->addStretch(1);
    scroll->setWidget(project);
    // Pages must go in by ascending Page value, because QStackedWidget appends when the index is
    // past the end: page 3 inserted into a stack of two would land at 2, and widget(page) would
    // return the wrong one. The no-selection page follows at index 5, and views added later come
    // after it.
    insertWidget(ProjectPage, scroll);

    insertWidget(MediaClipPage, makeMediaClipPage(models));

    insertWidget(ScenePage, makeScenePage(models, strategy));

    insertWidget(ControllerPage, makeControllerPage(models));
    // This is the last use of the strategy, so it can be moved; the canvas and the scene page were
    // given copies.
    insertWidget(DevicePage, makeDevicePage(models, std::move(strategy)));
    // The fixed pages are keyed by themselves, so that pageOf() and showView() accept one in place
    // of a view, even before its inner view exists.
    for (int page : {ProjectPage, MediaClipPage, ScenePage, ControllerPage, DevicePage})
        m_containers.emplace(widget(page), widget(page));
    m_noSelection = new NoSelectionLabel(this);
    addWidget(m_noSelection);

    connect(&selection, &SelectionManager::selectionChanged, this, &PropertiesPanel::onSelectionChanged);
    showChosenPage();
    // Computed once: the panel keeps its width when the window is resized.
    setFixedWidth(panelWidth(*this));
}

PropertiesPanel::~PropertiesPanel() = default;

// The media clips', the controller's and the devices' pages are built when
// first shown (or their views asked for): a session that never selects a
// clip, a controller or a device never pays for them, and the start shows
// the window sooner.
LazyPropertiesPage* PropertiesPanel::makeLazyFixedPage(LazyPropertiesPage::Builder builder)
{
    auto* page = new LazyPropertiesPage(std::move(builder), this);
    // Once built, the view is shown through its page as well.
    connect(page, &LazyPropertiesPage::built, this, [this, page](QWidget* view) {
        // A builder that returned null adds no entry.
        if (view)
            m_containers.emplace(view, page);
    });
    return page;
}

QWidget* PropertiesPanel::makeMediaClipPage(const Models& models)
{
    // The builder can run long after the constructor has returned, so it captures models by value;
    // a reference would dangle. Only pointers are copied: the models themselves must still exist
    // when the page is first built.
    m_mediaClipPage = makeLazyFixedPage([this, models](LazyPropertiesPage& page) -> QWidget* {
        auto* media = new QWidget(&page);
        auto* layout = new QVBoxLayout(media);
        layout->addWidget(heading(tr("Media"), media));
        m_mediaClips = new MediaClipPropertyWidget(media);
        m_mediaClips->setModel(models.mediaClips);
        layout->addWidget(m_mediaClips);
        layout->addStretch(1);
        page.layout()->addWidget(media);
        // The property view is returned, not the widget around it with the heading, so that
        // pageOf() finds this page from what mediaClips() hands out.
        return m_mediaClips;
    });
    return m_mediaClipPage;
}

QWidget* PropertiesPanel::makeControllerPage(const Models& models)
{
    m_controllerPage = makeLazyFixedPage([this, models](LazyPropertiesPage& page) -> QWidget* {
        m_controller = new ControllerPropertyWidget(models.controller);
        // The controller's output settings, below its status.
        auto* outputs = new QWidget();
        auto* layout = new QVBoxLayout(outputs);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(heading(tr("Outputs"), outputs));
        m_outputSettings = new OutputSettingsWidget(outputs);
        m_outputSettings->setModel(models.outputs);
        layout->addWidget(m_outputSettings);
        m_controller->addTrailingSection(outputs);
        // The container reads the view's actions and header in its constructor, so the view has to
        // have them by now.
        auto* container = new PropertiesContainerWidget(m_controller, true, &page);
        container->setObjectName(QStringLiteral("controllerProperties"));
        page.layout()->addWidget(container);
        return m_controller;
    });
    return m_controllerPage;
}

QWidget* PropertiesPanel::makeDevicePage(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy)
{
    m_devicePage = makeLazyFixedPage([this, models, strategy](LazyPropertiesPage& page) -> QWidget* {
        m_devices = new DevicePropertyWidget({models.deviceNames, models.remoteDevices, models.stations, strategy});
        auto* container = new PropertiesContainerWidget(m_devices, true, &page);
        container->setObjectName(QStringLiteral("deviceProperties"));
        page.layout()->addWidget(container);
        return m_devices;
    });
    return m_devicePage;
}

ControllerPropertyWidget* PropertiesPanel::controller() const
{
    // Called for its effect: the builder sets m_controller and m_outputSettings, which are null
    // until then. The accessors of the other lazily built views work the same way.
    m_controllerPage->view();
    return m_controller;
}

OutputSettingsWidget* PropertiesPanel::outputSettings() const
{
    m_controllerPage->view();
    return m_outputSettings;
}

MediaClipPropertyWidget* PropertiesPanel::mediaClips() const
{
    m_mediaClipPage->view();
    return m_mediaClips;
}

DevicePropertyWidget* PropertiesPanel::devices() const
{
    m_devicePage->view();
    return m_devices;
}

QWidget* PropertiesPanel::makeScenePage(const Models& models, std::shared_ptr<Pellin::LengthStrategy> strategy)
{
    // Without a scene model an empty widget still takes the ScenePage index, so that the
    // controller and device pages keep theirs. m_sceneModel and m_scenePage stay null, which
    // showChosenPage() and scenes() check for.
    if (!models.scenes) {
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("scenePropertiesPage"));
        return empty;
    }
    m_sceneModel = models.scenes;
    // The scenes shown follow the selection and the scene editor alike.
    connect(models.scenes, &AbstractPropertyModel::valueChanged, this, &PropertiesPanel::refresh);
    // Built when first shown, as the controller's page: the view reads the
    // model's values, flags, kind and plan size as it is made.
    m_scenePage = makeLazyFixedPage([this, models, strategy](LazyPropertiesPage& page) -> QWidget* {
        m_scenes = new ScenePropertiesWidget({models.scenes, strategy});
        auto* container = new PropertiesContainerWidget(m_scenes, true, &page);
        container->setObjectName(QStringLiteral("scenePropertiesPage"));
        page.layout()->addWidget(container);
        return m_scenes;
    });
    return m_scenePage;
}

ScenePropertiesWidget* PropertiesPanel::scenes() const
{
    if (m_scenePage)
        m_scenePage->view();
    return m_scenes;
}

// The page is built first, since before that it has no buttons to find. Visibility is asked
// relative to the page, so the answer does not depend on which page is current; the first match
// hidden within the page is kept as the fallback.
QToolButton* PropertiesPanel::buttonOnPage(Page page, const QAction* action) const
{
    if (!action)
        return nullptr;
    if (auto* lazy = qobject_cast<LazyPropertiesPage*>(widget(page)))
        lazy->view();
    // An action may have a button in a section and in the tool bar: the shown one first.
    QToolButton* hidden = nullptr;
    for (auto* button : widget(page)->findChildren<QToolButton*>()) {
        if (button->defaultAction() != action)
            continue;
        if (button->isVisibleTo(widget(page)))
            return button;
        if (!hidden)
            hidden = button;
    }
    return hidden;
}

QToolButton* PropertiesPanel::controllerButton(const QAction* action) const
{
    return buttonOnPage(ControllerPage, action);
}

QToolButton* PropertiesPanel::deviceButton(const QAction* action) const
{
    return buttonOnPage(DevicePage, action);
}

// Drops the controller's claim on the panel before refresh() reads it. Newly selected clips,
// scenes or stations drop it, as does a selection without a controller; remote devices do so only
// if some are still selected. The flag is updated even while a mode keeps its page, so the page
// settled on the mode's exit takes it into account.
void PropertiesPanel::onSelectionChanged(const IdChangeSet&, const IdChangeSet& selected)
{
    // Choosing remote devices takes the panel from the controller.
    if (selected.containsArray(ProjectArrays::MediaClip) || selected.containsArray(VeskoSelectionManager::Scenes)
        || selected.containsArray(ProjectArrays::Station)
        || (selected.containsArray(ProjectArrays::RemoteDevice)
            && m_selection.selection(ProjectArrays::RemoteDevice).any())
        || m_selection.selection(ProjectArrays::Controller).none())
        m_controllerChosen = false;
    refresh();
}

void PropertiesPanel::showControllerPage()
{
    // With no controller selected the flag becomes false, and the page follows the rest of the
    // selection. During a mode only the flag changes. Outside one, showChosenPage() is called
    // directly, past refresh(), so a view registered for the context does not stand in the way.
    m_controllerChosen = m_selection.selection(ProjectArrays::Controller).any();
    if (!modeKeepsPage())
        showChosenPage();
}

// The first match wins: clips come before a chosen controller, the controller before stations and
// devices, and these before scenes. With a scene and a station both selected, the device page is
// shown. Scenes are asked of the model and not of the selection, since the model also counts a
// scene open in the editor.
void PropertiesPanel::showChosenPage()
{
    if (m_selection.selection(ProjectArrays::MediaClip).any())
        setPage(widget(MediaClipPage));
    else if (m_controllerChosen)
        setPage(widget(ControllerPage));
    // A station's device comes selected with it: one view shows both.
    else if (m_selection.selection(ProjectArrays::Station).any()
             || m_selection.selection(ProjectArrays::RemoteDevice).any())
        setPage(widget(DevicePage));
    else if (m_sceneModel && m_sceneModel->scenes().any())
        setPage(widget(ScenePage));
    else
        setPage(widget(ProjectPage));
}

// The view must not be registered yet: emplace would keep the old entry while the container still
// joined the stack. addView() checks this first, and addLazyPage() passes a page just made.
void PropertiesPanel::addContainer(QWidget* view, QWidget* container)
{
    m_containers.emplace(view, container);
    addWidget(container);
}

void PropertiesPanel::addLazyPage(LazyPropertiesPage* page)
{
    connect(page, &LazyPropertiesPage::built, this, [this, page](QWidget* view) {
        if (view)
            m_containers.emplace(view, page);
    });
    // The page is its own key, so it can stand for its view before that is built; the connection
    // above adds the view as a second key.
    addContainer(page, page);
}

void PropertiesPanel::showPage(QWidget* page)
{
    // The view is built before the page becomes current, so the page does not appear empty.
    if (auto* lazy = qobject_cast<LazyPropertiesPage*>(page))
        lazy->view();
    setCurrentWidget(page);
}

QWidget* PropertiesPanel::pageOf(const QWidget* view) const
{
    const auto found = m_containers.find(view);
    return found == m_containers.end() ? nullptr : found->second;
}

void PropertiesPanel::setPage(QWidget* page)
{
    // An ordinary page change cannot be popped: a popView() right after it finds no history and
    // shows the no-selection page.
    m_history.clear();
    showPage(page);
}

void PropertiesPanel::showView(QWidget* view)
{
    if (QWidget* page = pageOf(view))
        setPage(page);
}

void PropertiesPanel::pushView(QWidget* view)
{
    // Pushed even when the view is null or unknown, so that each push has a page for its pop. A
    // mode without a view entered on page A pushes A, stays on A and returns to A on exit.
    m_history.push_back(currentWidget());
    if (QWidget* page = pageOf(view))
        showPage(page);
}

void PropertiesPanel::popView()
{
    if (m_history.empty()) {
        setCurrentWidget(m_noSelection);
        return;
    }
    // The page was current when it was pushed, so it needs no building and is set directly.
    QWidget* page = m_history.back();
    m_history.pop_back();
    setCurrentWidget(page);
}

void PropertiesPanel::showNoSelectionPage()
{
    setCurrentWidget(m_noSelection);
}

void PropertiesPanel::setContextView(VeskoContext context, std::uint32_t arrayId, QWidget* view)
{
    // A later call for the same context replaces the entry. The page shown does not change until
    // the next refresh().
    m_contextViews[context] = {arrayId, view};
}

void PropertiesPanel::followContext(VeskoContextManager& context)
{
    m_context = &context;
    connect(&context, &VeskoContextManager::contextChanged, this, &PropertiesPanel::refresh);
}

void PropertiesPanel::followModes(const ModeStates& states, const ModeViews& views)
{
    // Entering this state only settles the page. It is not added to m_pageModes, so it does not
    // hold off later changes of selection or context.
    if (states.select)
        connect(states.select, &QAbstractState::entered, this, &PropertiesPanel::refresh);
    followMode(states.fixtureArrayPainter, views.fixtureArrayPainter);
    followMode(states.fixtureOrder, views.fixtureOrder);
    followMode(states.editScene, views.editScene);
    followMode(states.timelineElementPainter, views.timelineElementPainter);
    followMode(states.sceneFixtureSampler, views.fixtureSampler);
    followMode(states.spaceFixtureSampler, views.fixtureSampler);
}

// Ties one mode to a push on entry and a pop on exit, and lists it for modeKeepsPage(). A null
// view is allowed and keeps the current page.
void PropertiesPanel::followMode(QAbstractState* state, QWidget* view)
{
    if (!state)
        return;
    m_pageModes.push_back(state);
    connect(state, &QAbstractState::entered, this, [this, view] { pushView(view); });
    connect(state, &QAbstractState::exited, this, [this] {
        // The pop has to come before the refresh: refresh() can reach setPage(), which empties the
        // history, and a pop after that would end on the no-selection page.
        popView();
        // What the mode changed meanwhile (the fixtures an array commit made
        // and selected) was not shown under the mode's page: the restored
        // page follows the selection as it is now.
        if (!modeKeepsPage())
            refresh();
    });
}

// False as long as no mode has been listed, so a panel without modes follows selection and context
// alone.
bool PropertiesPanel::modeKeepsPage() const
{
    // Every mode with a page of its own keeps it, the timeline element painter
    // and the pixel-grid editors as much as the scene editor: a page replaced
    // under them would be lost when the mode's exit restores the saved one.
    return std::any_of(m_pageModes.begin(), m_pageModes.end(),
                       [](const QAbstractState* state) { return state->active(); });
}

// Pages are told apart by index alone; the no-selection page and the views added later do not
// count as fixed.
bool PropertiesPanel::showsFixedPage() const
{
    const int index = currentIndex();
    return index == ProjectPage || index == MediaClipPage || index == ScenePage || index == ControllerPage
           || index == DevicePage;
}

void PropertiesPanel::refresh()
{
    if (modeKeepsPage())
        return;
    if (!m_context) {
        showChosenPage();
        return;
    }
    const VeskoContext context = m_context->context();
    // A context with a registered view looks only at its own array: other selected objects do not
    // bring up a fixed page here.
    if (const auto found = m_contextViews.find(context); found != m_contextViews.end()) {
        if (m_selection.selection(found->second.arrayId).any())
            showView(found->second.view);
        else
            showNoSelectionPage();
        return;
    }
    // This relies on the order of the enumerators: a context numbered above MediaClips counts as
    // home, as None does. At home an added view or the no-selection page stays as it is, while a
    // fixed page still follows the selection; in the remaining contexts the chosen page replaces
    // whatever is shown.
    const bool home = context == VeskoContext::None || std::uint8_t(context) > std::uint8_t(VeskoContext::MediaClips);
    if (home && !showsFixedPage())
        return;
    showChosenPage();
}
