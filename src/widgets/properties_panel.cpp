#include "widgets/properties_panel.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "property_models/scene_property_model.h"
#include "pellin_core/id_change_set.h"
#include "widgets/canvas_property_widget.h"
#include "widgets/controller_status_widget.h"
#include "widgets/device_name_widget.h"
#include "widgets/media_clip_property_widget.h"
#include "widgets/no_selection_label.h"
#include "widgets/output_settings_widget.h"
#include "widgets/property_texts_widget.h"
#include "widgets/remote_device_property_widget.h"
#include "widgets/scene_property_panel.h"
#include "widgets/station_property_widget.h"

#include <QAbstractState>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QGridLayout>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr std::uint32_t MediaClipArray = 7;
constexpr std::uint32_t ControllerArray = 19;
constexpr std::uint32_t RemoteDeviceArray = 20;
constexpr std::uint32_t StationArray = 50;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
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
    m_canvas = new CanvasPropertyWidget(std::move(strategy), project);
    m_canvas->setModel(models.canvas);
    layout->addWidget(m_canvas);
    layout->addStretch(1);
    scroll->setWidget(project);
    insertWidget(ProjectPage, scroll);

    auto* media = new QWidget(this);
    auto* mediaLayout = new QVBoxLayout(media);
    mediaLayout->addWidget(heading(tr("Media"), media));
    m_mediaClips = new MediaClipPropertyWidget(media);
    m_mediaClips->setModel(models.mediaClips);
    mediaLayout->addWidget(m_mediaClips);
    mediaLayout->addStretch(1);
    insertWidget(MediaClipPage, media);

    auto* scenes = new QWidget(this);
    auto* scenesLayout = new QVBoxLayout(scenes);
    scenesLayout->setContentsMargins(0, 0, 0, 0);
    if (models.scenes) {
        m_sceneModel = models.scenes;
        m_scenes = new ScenePropertyPanel(*models.scenes, scenes);
        scenesLayout->addWidget(m_scenes);
        // The scenes shown follow the selection and the scene editor alike.
        connect(models.scenes, &AbstractPropertyModel::valueChanged, this, &PropertiesPanel::refresh);
    }
    scenesLayout->addStretch(1);
    insertWidget(ScenePage, scenes);

    insertWidget(ControllerPage, makeControllerPage(models));
    insertWidget(RemoteDevicePage, makeRemoteDevicePage(models));
    insertWidget(StationPage, makeStationPage(models));
    for (int page : {ProjectPage, MediaClipPage, ScenePage, ControllerPage, RemoteDevicePage, StationPage})
        m_containers.emplace(widget(page), widget(page));
    m_noSelection = new NoSelectionLabel(this);
    addWidget(m_noSelection);

    connect(&selection, &SelectionManager::selectionChanged, this, &PropertiesPanel::onSelectionChanged);
    showChosenPage();
    // Computed once: the panel keeps its width when the window is resized.
    setFixedWidth(panelWidth(*this));
}

PropertiesPanel::~PropertiesPanel() = default;

QWidget* PropertiesPanel::makeControllerPage(const Models& models)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("controllerProperties"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr("Controller"), page));
    m_controllerStatus = new ControllerStatusWidget(page);
    m_controllerStatus->setModel(models.controller);
    layout->addWidget(m_controllerStatus);
    layout->addWidget(makeActionButtons(models.controllerActions, page));
    layout->addWidget(heading(tr("Outputs"), page));
    m_outputSettings = new OutputSettingsWidget(page);
    m_outputSettings->setModel(models.outputs);
    layout->addWidget(m_outputSettings);
    layout->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* PropertiesPanel::makeStationPage(const Models& models)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("stationPropertiesPage"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr("Device"), page));
    m_deviceName = new DeviceNameWidget(page);
    m_deviceName->setModel(models.deviceNames);
    layout->addWidget(m_deviceName);
    // A station is selected with the remote device it runs on: both panels.
    m_stationRemoteDevices = new RemoteDevicePropertyWidget(page);
    m_stationRemoteDevices->setObjectName(QStringLiteral("stationRemoteDevice"));
    m_stationRemoteDevices->setModel(models.remoteDevices);
    m_stationRemoteDevices->setVisible(false);
    if (models.remoteDevices)
        connect(models.remoteDevices, &AbstractPropertyModel::valueChanged, m_stationRemoteDevices,
                [this](unsigned propertyId, const QVariant& value) {
                    if (propertyId == 0)
                        m_stationRemoteDevices->setVisible(value.toUInt() != 0);
                });
    layout->addWidget(m_stationRemoteDevices);
    m_stations = new StationPropertyWidget(page);
    m_stations->setModel(models.stations);
    layout->addWidget(m_stations);
    layout->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* PropertiesPanel::makeRemoteDevicePage(const Models& models)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("remoteDeviceProperties"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(tr("Remote Device"), page));
    m_remoteDevices = new RemoteDevicePropertyWidget(page);
    m_remoteDevices->setModel(models.remoteDevices);
    layout->addWidget(m_remoteDevices);
    layout->addWidget(makeActionButtons(models.remoteDeviceActions, page));
    layout->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* PropertiesPanel::makeActionButtons(const QList<QAction*>& actions, QWidget* parent)
{
    auto* buttons = new QWidget(parent);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    int place = 0;
    for (QAction* action : actions) {
        if (!action)
            continue;
        auto* button = new QToolButton(buttons);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (action->menu())
            button->setPopupMode(QToolButton::InstantPopup);
        grid->addWidget(button, place / 2, place % 2);
        ++place;
    }
    return buttons;
}

QToolButton* PropertiesPanel::buttonOnPage(Page page, const QAction* action) const
{
    // An action may have a button in a folded section too: the shown one first.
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

QToolButton* PropertiesPanel::remoteDeviceButton(const QAction* action) const
{
    return buttonOnPage(RemoteDevicePage, action);
}

void PropertiesPanel::onSelectionChanged(const IdChangeSet&, const IdChangeSet& selected)
{
    // Choosing remote devices takes the panel from the controller.
    if (selected.containsArray(MediaClipArray) || selected.containsArray(VeskoSelectionManager::Scenes)
        || selected.containsArray(StationArray)
        || (selected.containsArray(RemoteDeviceArray) && m_selection.selection(RemoteDeviceArray).any())
        || m_selection.selection(ControllerArray).none())
        m_controllerChosen = false;
    refresh();
}

void PropertiesPanel::showControllerPage()
{
    m_controllerChosen = m_selection.selection(ControllerArray).any();
    if (!modeKeepsPage())
        showChosenPage();
}

void PropertiesPanel::showChosenPage()
{
    if (m_selection.selection(MediaClipArray).any())
        setPage(widget(MediaClipPage));
    else if (m_controllerChosen)
        setPage(widget(ControllerPage));
    // A station's device comes selected with it: the station's page wins.
    else if (m_selection.selection(StationArray).any())
        setPage(widget(StationPage));
    else if (m_selection.selection(RemoteDeviceArray).any())
        setPage(widget(RemoteDevicePage));
    else if (m_sceneModel && m_sceneModel->scenes().any())
        setPage(widget(ScenePage));
    else
        setPage(widget(ProjectPage));
}

void PropertiesPanel::addContainer(QWidget* view, QWidget* container)
{
    m_containers.emplace(view, container);
    addWidget(container);
}

QWidget* PropertiesPanel::pageOf(const QWidget* view) const
{
    const auto found = m_containers.find(view);
    return found == m_containers.end() ? nullptr : found->second;
}

void PropertiesPanel::setPage(QWidget* page)
{
    m_history.clear();
    setCurrentWidget(page);
}

void PropertiesPanel::showView(QWidget* view)
{
    if (QWidget* page = pageOf(view))
        setPage(page);
}

void PropertiesPanel::pushView(QWidget* view)
{
    m_history.push_back(currentWidget());
    if (QWidget* page = pageOf(view))
        setCurrentWidget(page);
}

void PropertiesPanel::popView()
{
    if (m_history.empty()) {
        setCurrentWidget(m_noSelection);
        return;
    }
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
    m_contextViews[context] = {arrayId, view};
}

void PropertiesPanel::followContext(VeskoContextManager& context)
{
    m_context = &context;
    connect(&context, &VeskoContextManager::contextChanged, this, &PropertiesPanel::refresh);
}

void PropertiesPanel::followModes(const ModeStates& states, const ModeViews& views)
{
    if (states.select)
        connect(states.select, &QAbstractState::entered, this, &PropertiesPanel::refresh);
    followMode(states.fixtureArrayPainter, views.fixtureArrayPainter);
    followMode(states.fixtureOrder, views.fixtureOrder);
    followMode(states.editScene, views.editScene);
    followMode(states.timelineElementPainter, views.timelineElementPainter);
    followMode(states.sceneFixtureSampler, views.fixtureSampler);
    followMode(states.spaceFixtureSampler, views.fixtureSampler);
}

void PropertiesPanel::followMode(QAbstractState* state, QWidget* view)
{
    if (!state)
        return;
    m_pageModes.push_back(state);
    connect(state, &QAbstractState::entered, this, [this, view] { pushView(view); });
    connect(state, &QAbstractState::exited, this, &PropertiesPanel::popView);
}

bool PropertiesPanel::modeKeepsPage() const
{
    // Every mode with a page of its own keeps it, the timeline element painter
    // and the pixel-grid editors as much as the scene editor: a page replaced
    // under them would be lost when the mode's exit restores the saved one.
    return std::any_of(m_pageModes.begin(), m_pageModes.end(),
                       [](const QAbstractState* state) { return state->active(); });
}

bool PropertiesPanel::showsFixedPage() const
{
    const int index = currentIndex();
    return index == ProjectPage || index == MediaClipPage || index == ScenePage || index == ControllerPage
           || index == RemoteDevicePage || index == StationPage;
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
    if (const auto found = m_contextViews.find(context); found != m_contextViews.end()) {
        if (m_selection.selection(found->second.arrayId).any())
            showView(found->second.view);
        else
            showNoSelectionPage();
        return;
    }
    const bool home = context == VeskoContext::None || std::uint8_t(context) > std::uint8_t(VeskoContext::MediaClips);
    if (home && !showsFixedPage())
        return;
    showChosenPage();
}
