#include "widgets/browser.h"

#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_services.h"
#include "appengine/services/vesko_state_machine.h"
#include "models/fixture_filter_model.h"
#include "models/fixture_selection_model.h"
#include "models/media_clip_selection_model.h"
#include "models/natural_order_sort_model.h"
#include "models/scene_model.h"
#include "models/scene_selection_model.h"
#include "models/space_and_group_model.h"
#include "models/space_and_group_selection_model.h"
#include "models/space_child_sort_model.h"
#include "models/space_model.h"
#include "models/station_selection_model.h"
#include "models/vesko_item_models_fixtures.h"
#include "models/vesko_item_models_media_clips.h"
#include "models/vesko_item_models_stations.h"
#include "pellin_widgets/pellin_state.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "widgets/edit_browser_item_proxy_model.h"
#include "widgets/scene_browser_item_proxy_model.h"

#include <QAction>
#include <QActionGroup>
#include <QListView>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const iconNames[] = {"fixtures", "stations", "scenes", "spaces", "media"};
const char* const objectNames[] = {"fixtureList", "deviceList", "sceneList", "spaceList", "mediaList"};

void sortOnce(QSortFilterProxyModel& proxy)
{
    proxy.setDynamicSortFilter(true);
    proxy.sort(0, Qt::AscendingOrder);
}

} // namespace

Browser::Browser(VeskoServices& services, const Models& models, QWidget* parent)
    : TranslatableWidget(parent)
{
    setObjectName(QStringLiteral("browser"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setAutoFillBackground(true);

    m_tileGroup = new QActionGroup(this);
    m_tileGroup->setExclusive(true);
    for (std::size_t i = 0; i < TileOrder.size(); ++i) {
        auto* action = new QAction(this);
        action->setCheckable(true);
        action->setObjectName(QString::fromLatin1(objectNames[i]) + QStringLiteral("Tile"));
        const Tile tile = TileOrder[i];
        connect(action, &QAction::triggered, this, [this, tile] { showTile(tile); });
        m_tileGroup->addAction(action);
        m_actions[i] = action;
    }
    m_actions[slotOf(Fixtures)]->setChecked(true);

    m_stack = new QStackedWidget(this);
    for (std::size_t i = 0; i < TileOrder.size(); ++i) {
        auto* view = new QListView(m_stack);
        view->setObjectName(QString::fromLatin1(objectNames[i]));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setUniformItemSizes(true);
        m_views[i] = view;
    }
    if (models.fixtures)
        buildFixtureTile(services, *models.fixtures);
    if (models.scenes)
        buildSceneTile(services, *models.scenes);
    if (models.spaces && models.groups)
        buildSpaceTile(services, *models.spaces, *models.groups);
    if (models.stations)
        buildDeviceTile(services, *models.stations);
    if (models.mediaClips)
        buildMediaTile(services, *models.mediaClips);

    const int h = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    m_stack->setContentsMargins(h, 0, h, 0);
    for (QListView* view : m_views)
        m_stack->addWidget(view);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("browserTiles"));
    for (Tile tile : {Scenes, Media, Fixtures, Spaces, Devices})
        m_toolBar->addAction(tileAction(tile));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar, 0);
    layout->addWidget(m_stack, 1);

    followModes(services);
    loadIcons();
    connect(&services.contextManager(), &VeskoContextManager::contextChanged, this, &Browser::onContextChanged);
}

Browser::~Browser() = default;

std::size_t Browser::slotOf(Tile tile)
{
    for (std::size_t i = 0; i < TileOrder.size(); ++i)
        if (TileOrder[i] == tile)
            return i;
    return 0;
}

QAction* Browser::tileAction(Tile tile) const
{
    return m_actions[slotOf(tile)];
}

QListView* Browser::view(Tile tile) const
{
    return m_views[slotOf(tile)];
}

Browser::Tile Browser::currentTile() const
{
    const int shown = m_stack->currentIndex();
    return shown >= 0 && std::size_t(shown) < TileOrder.size() ? TileOrder[std::size_t(shown)] : Fixtures;
}

void Browser::buildFixtureTile(VeskoServices& services, VeskoItemModels::Fixtures& fixtures)
{
    QListView* list = view(Fixtures);
    m_fixtureFilter = new FixtureFilterModel(this);
    m_fixtureFilter->setSourceModel(&fixtures);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(VeskoItemModels::Fixtures::SpaceOrderRole);
    sorted->setThirdSortRole(VeskoItemModels::Fixtures::UserNumberRole);
    sorted->setSourceModel(m_fixtureFilter);
    sortOnce(*sorted);
    auto* editable = new EditBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    list->setDragEnabled(true);
    list->selectionModel()->deleteLater();
    auto* bridge = new FixtureSelectionModel(services.selectionManager(), editable, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Fixtures)] = bridge;
}

void Browser::buildSceneTile(VeskoServices& services, SceneModel& scenes)
{
    QListView* list = view(Scenes);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(SceneModel::SpaceOrderRole);
    sorted->setSecondSortRole(SceneModel::OffSceneRole);
    sorted->setThirdSortRole(SceneModel::UserNumberRole);
    sorted->setSourceModel(&scenes);
    sortOnce(*sorted);
    auto* editable = new SceneBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    list->selectionModel()->deleteLater();
    auto* bridge = new SceneSelectionModel(services.selectionManager(), editable, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Scenes)] = bridge;
}

void Browser::buildSpaceTile(VeskoServices& services, SpaceModel& spaces, VeskoItemModels::Groups& groups)
{
    QListView* list = view(Spaces);
    auto* joined = new SpaceAndGroupModel(spaces, groups, this);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(SpaceAndGroupModel::SpaceOrderRole);
    sorted->setSecondSortRole(SpaceAndGroupModel::GroupFlagRole);
    sorted->setThirdSortRole(SpaceAndGroupModel::UserNumberRole);
    sorted->setSourceModel(joined);
    sortOnce(*sorted);
    auto* editable = new EditBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    list->selectionModel()->deleteLater();
    auto* bridge = new SpaceAndGroupSelectionModel(services.selectionManager(), editable, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Spaces)] = bridge;
}

void Browser::buildDeviceTile(VeskoServices& services, VeskoItemModels::Stations& stations)
{
    QListView* list = view(Devices);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(VeskoItemModels::Stations::SpaceOrderRole);
    sorted->setThirdSortRole(VeskoItemModels::Stations::UserNumberRole);
    sorted->setSourceModel(&stations);
    sortOnce(*sorted);
    auto* editable = new EditBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    list->selectionModel()->deleteLater();
    auto* bridge = new StationSelectionModel(services.selectionManager(), editable, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Devices)] = bridge;
}

void Browser::buildMediaTile(VeskoServices& services, VeskoItemModels::MediaClips& clips)
{
    QListView* list = view(Media);
    auto* sorted = new NaturalOrderSortModel(this);
    sorted->setCaseSensitivity(Qt::CaseInsensitive);
    sorted->setSourceModel(&clips);
    sortOnce(*sorted);
    list->setModel(sorted);
    list->setIconSize(QSize(32, 32));
    list->selectionModel()->deleteLater();
    auto* bridge = new MediaClipSelectionModel(services.selectionManager(), sorted, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Media)] = bridge;
}

void Browser::followModes(VeskoServices& services)
{
    VeskoStateMachine& machine = services.stateMachine();
    const auto follow = [this, &machine](const char* name, auto entered, auto exited) {
        PellinState* state = machine.state(QString::fromLatin1(name));
        if (!state)
            return;
        connect(state, &QState::entered, this, entered);
        connect(state, &QState::exited, this, exited);
        if (state->active())
            entered();
    };
    const auto allViews = [this](auto apply) {
        for (QListView* view : m_views)
            apply(view);
    };
    // Renaming starts by clicking a selected row, or with the edit key. A
    // machine without the arranging mode around the others renames in its
    // default mode.
    follow(
        machine.state(QStringLiteral("Arrange")) ? "Arrange" : "Select",
        [allViews] {
            allViews([](QListView* view) {
                view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
            });
        },
        [allViews] { allViews([](QListView* view) { view->setEditTriggers(QAbstractItemView::NoEditTriggers); }); });
    follow(
        "Select",
        [allViews] {
            allViews([](QListView* view) { view->setSelectionMode(QAbstractItemView::ExtendedSelection); });
        },
        [allViews] { allViews([](QListView* view) { view->setSelectionMode(QAbstractItemView::NoSelection); }); });
    for (auto [name, tile] : {std::pair{"SingleFixturePainter", Fixtures}, std::pair{"StationPainter", Devices},
                              std::pair{"ScenePainter", Scenes}, std::pair{"SpacePainter", Spaces}}) {
        QListView* list = view(tile);
        follow(
            name, [list] { list->setSelectionMode(QAbstractItemView::ExtendedSelection); },
            [list] { list->setSelectionMode(QAbstractItemView::NoSelection); });
    }
}

void Browser::showTile(Tile tile)
{
    m_stack->setCurrentIndex(int(slotOf(tile)));
}

void Browser::showFixturesTile()
{
    tileAction(Fixtures)->trigger();
}

void Browser::onContextChanged(VeskoContext context)
{
    // The groups context has no list of its own: the spaces list holds them.
    switch (std::uint8_t(context)) {
    case 1: tileAction(Fixtures)->activate(QAction::Trigger); break;
    case 2:
    case 5: tileAction(Spaces)->activate(QAction::Trigger); break;
    case 3: tileAction(Devices)->activate(QAction::Trigger); break;
    case 4: tileAction(Scenes)->activate(QAction::Trigger); break;
    case 6: tileAction(Media)->activate(QAction::Trigger); break;
    default: break;
    }
}

void Browser::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    for (Tile tile : {Fixtures, Devices, Scenes, Spaces, Media})
        if (SelectionModelBridge* bridge = m_bridges[slotOf(tile)])
            bridge->onSelectionChanged(deselected, selected);
}

void Browser::retranslate()
{
    setActionText(tileAction(Fixtures), tr("Fixtures"), tr("View and manage fixtures in the project"));
    setActionText(tileAction(Devices), tr("Devices"), tr("View and manage devices in the project"));
    setActionText(tileAction(Scenes), tr("Scenes"), tr("View and manage scenes in the project"));
    setActionText(tileAction(Spaces), tr("Spaces"), tr("View and manage spaces in the project"));
    setActionText(tileAction(Media), tr("Media"), tr("View and manage media in the project"));
    for (QListView* view : m_views)
        view->viewport()->update();
}

void Browser::loadIcons()
{
    for (std::size_t i = 0; i < TileOrder.size(); ++i)
        m_actions[i]->setIcon(Icons::loadIcon(QString::fromLatin1(iconNames[i]),
                                              {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}

bool Browser::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
        return true;
    }
    return TranslatableWidget::event(event);
}
