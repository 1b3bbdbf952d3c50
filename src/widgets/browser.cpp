/*
 * Shows the project's objects in five lists, one per tile, stacked under a tool bar whose
 * exclusive actions choose the list in view. Actions, views, selection bridges and pending reveals
 * are kept in arrays that share one slot per tile, given by TileOrder. Models reach the lists
 * through sorting proxies, and a bridge on top joins each list's selection to the selection
 * manager. The modes of the state machine decide which lists can select or rename, and contexts
 * and the scene editor decide which tile shows and which fixtures it holds. The constructor has to
 * make actions, views and stack before it follows the modes, because a mode that is already active
 * acts on them at once.
 */
#include "widgets/browser.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/modes/scene_painter_state.h"
#include "appengine/services/modes/space_painter_state.h"
#include "appengine/services/modes/station_painter_state.h"
#include "appengine/services/modes/timeline_element_painter_state.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "editors/fixture_order_editor.h"
#include "editors/scene_editor.h"
#include "model/core/gui_feature_ids.h"
#include "model/programming/fixture.h"
#include "model/programming/scene.h"
#include "models/enclosing_space_roles.h"
#include "models/fixture_filter_model.h"
#include "models/fixture_selection_model.h"
#include "models/media_clip_selection_model.h"
#include "models/natural_order_sort_model.h"
#include "models/scene_model.h"
#include "models/scene_selection_model.h"
#include "models/space_and_group_selection_model.h"
#include "models/space_child_sort_model.h"
#include "models/station_selection_model.h"
#include "models/vesko_item_models_fixtures.h"
#include "models/vesko_item_models_media_clips.h"
#include "models/vesko_item_models_stations.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "pellin_widgets/pellin_state.h"
#include "plan/geometry/item_under_mouse.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/space_child_item_delegate.h"
#include "style/vesko_item_delegate.h"
#include "text_utils/text_utils.h"
#include "widgets/browser_item_view.h"
#include "widgets/edit_browser_item_proxy_model.h"
#include "widgets/fixture_list_view.h"
#include "widgets/scene_browser_item_delegate.h"
#include "widgets/scene_browser_item_proxy_model.h"
#include "widgets/scene_list_view.h"
#include "widgets/space_list_view.h"
#include "widgets/station_list_view.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Read by slot, so the order has to match TileOrder; a new tile needs an entry here and in the
// object names.
const char* const browserIconNames[] = {"fixtures", "stations", "scenes", "spaces", "media"};
// Also read by slot. The list takes the name as it stands and its action adds a suffix:
// "fixtureList" and "fixtureListTile".
const char* const browserObjectNames[] = {"fixtureList", "deviceList", "sceneList", "spaceList", "mediaList"};
// Scene types whose fixtures the editor restricts: static and dynamic.
constexpr std::uint8_t BrowserStaticScene = 0;
constexpr std::uint8_t BrowserDynamicScene = 1;

// One call is enough: it sets column 0, ascending, and the dynamic setting keeps the rows in order
// when the source changes later.
void browserSortOnce(QSortFilterProxyModel& proxy)
{
    proxy.setDynamicSortFilter(true);
    proxy.sort(0, Qt::AscendingOrder);
}

// The card delegate of fixtures, devices and scenes: the enclosing space's
// roles, the highlight role the plan's hover.
void bindBrowserSpaceRoles(SpaceChildItemDelegate& delegate, int highlightRole)
{
    delegate.setDepthRole(EnclosingSpaceRoles::Depth);
    delegate.setColourListRole(EnclosingSpaceRoles::AncestorColours);
    delegate.setColourRole(EnclosingSpaceRoles::Colour);
    delegate.setHighlightRole(highlightRole);
}

// A machine may lack a mode; a null state counts as not active, so callers need no test of their
// own.
bool modeActive(const PellinState* state)
{
    return state && state->active();
}

} // namespace

Browser::Browser(const Services& services, const Models& models, QWidget* parent)
    : TranslatableWidget(parent)
    , GuiFeatureListener(services.features)
    , m_modes(services.modes)
    , m_contexts(services.contexts)
    , m_models(models)
{
    setObjectName(QStringLiteral("browser"));
    // A click on it takes the focus from a field; Tab and F6 go on to its
    // list, which shows the focus and takes the keys: the browser itself
    // does nothing with them and drew no focus.
    setFocusPolicy(Qt::ClickFocus);
    // Its preferred width where the window has room; on a small window it
    // gives way down to its minimum, so the properties panel beside it stays
    // inside the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    setAutoFillBackground(true);
    // Without a hover object from the caller the browser makes and owns one. Either way the
    // pointer in m_models is set from here on, and buildViews dereferences it untested.
    if (!m_models.itemUnderMouse) {
        m_ownItemUnderMouse = std::make_unique<ItemUnderMouse>();
        m_models.itemUnderMouse = m_ownItemUnderMouse.get();
    }

    m_tileGroup = new QActionGroup(this);
    m_tileGroup->setExclusive(true);
    for (std::size_t i = 0; i < TileOrder.size(); ++i) {
        auto* action = new QAction(this);
        action->setCheckable(true);
        action->setObjectName(QString::fromLatin1(browserObjectNames[i]) + QStringLiteral("Tile"));
        const Tile tile = TileOrder[i];
        // Bound to triggered, which a click, trigger() and activate() emit, but setChecked() does
        // not. Code that wants to change the list in view therefore has to trigger the action and
        // not just check it.
        connect(action, &QAction::triggered, this, [this, tile] { showTile(tile); });
        m_tileGroup->addAction(action);
        m_actions[i] = action;
    }
    // Only marks the button: no triggered signal follows, so showTile does not run before the
    // stack exists.
    m_actions[slotOf(Fixtures)]->setChecked(true);

    // The kinds stand above the lists and are made first, so that Tab
    // reaches them first, as they read.
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("browserTiles"));
    // The order on screen is free of TileOrder, since tileAction finds each action by its slot.
    for (Tile tile : {Scenes, Media, Fixtures, Spaces, Devices})
        m_toolBar->addAction(tileAction(tile));

    buildViews(services);

    const int h = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    m_stack = new QStackedWidget(this);
    m_stack->setContentsMargins(h, 0, h, 0);
    // Added in slot order, so that the stack's index of a list is its slot; showTile and
    // currentTile both rely on this.
    for (QListView* view : m_views)
        m_stack->addWidget(view);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar, 0);
    layout->addWidget(m_stack, 1);

    // Comes after the actions, views and stack: a mode that is already active runs its entry step
    // inside this call, which can switch tiles and change the lists.
    followModes();
    loadIcons();
    connect(&services.contexts, &VeskoContextManager::contextChanged, this, &Browser::onContextChanged);
    followEditors();
    watchFeature(GuiFeatureIds::Stations, true);
    watchFeature(GuiFeatureIds::Media, true);
    // Sets the tiles' visibility from the present features, without waiting for a first change.
    onWatchedFeaturesChanged();
}

// Defaulted here, where ItemUnderMouse is a complete type, as the owning pointer needs to delete
// it.
Browser::~Browser() = default;

// A tile that TileOrder lacks gets slot 0, so the result can index the arrays without a test.
std::size_t Browser::slotOf(Tile tile)
{
    for (std::size_t i = 0; i < TileOrder.size(); ++i)
        if (TileOrder[i] == tile)
            return i;
    return 0;
}

// The tool bar sets the least width, so that its buttons need not move into the overflow menu.
// With 120 from the base class and a bar of 300 the hint is 300; the height stays that of the base
// class.
QSize Browser::minimumSizeHint() const
{
    const QSize least = TranslatableWidget::minimumSizeHint();
    return {std::max(least.width(), m_toolBar ? m_toolBar->sizeHint().width() : 0), least.height()};
}

QAction* Browser::tileAction(Tile tile) const
{
    return m_actions[slotOf(tile)];
}

QListView* Browser::view(Tile tile) const
{
    return m_views[slotOf(tile)];
}

// An empty stack reports index -1, which is answered with Fixtures.
Browser::Tile Browser::currentTile() const
{
    const int shown = m_stack->currentIndex();
    return shown >= 0 && std::size_t(shown) < TileOrder.size() ? TileOrder[std::size_t(shown)] : Fixtures;
}

// Fills every slot of m_views, with or without a model for the tile, so view() can be used
// untested afterwards. The tile builders run only for tiles that have a model; the others keep a
// bare list and get no bridge, which is why users of m_bridges test for null.
void Browser::buildViews(const Services& services)
{
    ItemUnderMouse& hover = *m_models.itemUnderMouse;
    if (m_models.fixturePainter)
        m_views[slotOf(Fixtures)] = new FixtureListView(hover, *m_models.fixturePainter);
    else
        m_views[slotOf(Fixtures)] = new BrowserItemView<QListView>(hover);
    m_views[slotOf(Devices)] = new StationListView(hover);
    m_views[slotOf(Scenes)] = new SceneListView(hover);
    // The menus are not part of this yet; setMenus puts them into the list's services later.
    SpaceListView::Services spaces;
    spaces.spaces = m_models.spaces;
    spaces.groups = m_models.groups;
    spaces.selection = &services.selection;
    spaces.spaceMetaData = m_models.spaceMetaData;
    spaces.spaceGroups = m_models.spaceGroups;
    spaces.sceneEditor = m_modes.sceneEditorState();
    spaces.fitSpace = m_models.fitSpace;
    auto* spaceList = new SpaceListView(hover, spaces);
    m_views[slotOf(Spaces)] = spaceList;
    m_views[slotOf(Media)] = new BrowserItemView<QListView>(hover);
    for (std::size_t i = 0; i < TileOrder.size(); ++i) {
        QListView* view = m_views[i];
        view->setObjectName(QString::fromLatin1(browserObjectNames[i]));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The view takes the size of one item for all of them, so the delegate of a list must not
        // give its rows different sizes.
        view->setUniformItemSizes(true);
        const Tile tile = TileOrder[i];
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, tile](const QPoint& position) { onContextMenu(tile, position); });
    }
    if (m_models.fixtures)
        buildFixtureTile(services, *m_models.fixtures);
    if (m_models.scenes)
        buildSceneTile(services, *m_models.scenes);
    // This list brings its own model, so it is asked for the model instead of m_models.
    if (spaceList->model())
        buildSpaceTile(services);
    if (m_models.stations)
        buildDeviceTile(services, *m_models.stations);
    if (m_models.mediaClips)
        buildMediaTile(services, *m_models.mediaClips);
}

// The rows pass from the source through filter, sorting and editing proxy to the list. The filter
// is kept as a member because modes and the scene editor change its set later. The bridge is given
// the topmost proxy, since the indexes of a selection have to belong to the model the list shows.
void Browser::buildFixtureTile(const Services& services, VeskoItemModels::Fixtures& fixtures)
{
    QListView* list = view(Fixtures);
    buildPlaceFixturesButton(*list);
    m_fixtureFilter = new FixtureFilterModel(this);
    m_fixtureFilter->setSourceModel(&fixtures);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(VeskoItemModels::Fixtures::SpaceOrderRole);
    sorted->setThirdSortRole(VeskoItemModels::Fixtures::UserNumberRole);
    sorted->setSourceModel(m_fixtureFilter);
    browserSortOnce(*sorted);
    auto* editable = new EditBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    auto* delegate = new SpaceChildItemDelegate(list);
    bindBrowserSpaceRoles(*delegate, VeskoItemModels::Fixtures::HighlightRole);
    list->setItemDelegate(delegate);
    // setModel has just installed a selection model of its own, and setSelectionModel does not
    // delete the one it replaces, so it is released here. The bridge has to be set after setModel,
    // which would put another selection model in its place.
    list->selectionModel()->deleteLater();
    auto* bridge = new FixtureSelectionModel(services.selection, editable, list);
    list->setSelectionModel(bridge);
    // Kept by slot for onSelectionChanged and showCreatedObject.
    m_bridges[slotOf(Fixtures)] = bridge;
}

void Browser::buildSceneTile(const Services& services, SceneModel& scenes)
{
    QListView* list = view(Scenes);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(SceneModel::SpaceOrderRole);
    // Stands between space and user number, so it takes precedence over the number among the
    // scenes of one space. Fixtures and devices leave this second role unset.
    sorted->setSecondSortRole(SceneModel::OffSceneRole);
    sorted->setThirdSortRole(SceneModel::UserNumberRole);
    sorted->setSourceModel(&scenes);
    browserSortOnce(*sorted);
    auto* editable = new SceneBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    m_sceneDelegate = new SceneBrowserItemDelegate(m_modes.projectSimulationActiveState(), list);
    // Without playback the delegate is given no way to start a scene.
    if (m_models.playback)
        m_sceneDelegate->setStartScene(SceneBrowserItemDelegate::startOn(*m_models.playback));
    bindBrowserSpaceRoles(*m_sceneDelegate, SceneModel::HoveredRole);
    list->setItemDelegate(m_sceneDelegate);
    list->selectionModel()->deleteLater();
    auto* bridge = new SceneSelectionModel(services.selection, editable, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Scenes)] = bridge;
    connect(list, &QAbstractItemView::doubleClicked, this, &Browser::onSceneDoubleClicked);
}

// The list already has its model, so only the selection model is exchanged. buildViews calls this
// only when that model exists, because the selection model is used untested here.
void Browser::buildSpaceTile(const Services& services)
{
    QListView* list = view(Spaces);
    list->selectionModel()->deleteLater();
    auto* bridge = new SpaceAndGroupSelectionModel(services.selection, list->model(), list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Spaces)] = bridge;
}

// The same chain as for fixtures but without a filter, as no mode narrows the devices.
void Browser::buildDeviceTile(const Services& services, VeskoItemModels::Stations& stations)
{
    QListView* list = view(Devices);
    auto* sorted = new SpaceChildSortModel(this);
    sorted->setFirstSortRole(VeskoItemModels::Stations::SpaceOrderRole);
    sorted->setThirdSortRole(VeskoItemModels::Stations::UserNumberRole);
    sorted->setSourceModel(&stations);
    browserSortOnce(*sorted);
    auto* editable = new EditBrowserItemProxyModel(this);
    editable->setSourceModel(sorted);
    list->setModel(editable);
    auto* delegate = new SpaceChildItemDelegate(list);
    bindBrowserSpaceRoles(*delegate, VeskoItemModels::Stations::HoveredRole);
    list->setItemDelegate(delegate);
    list->selectionModel()->deleteLater();
    auto* bridge = new StationSelectionModel(services.selection, editable, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Devices)] = bridge;
}

void Browser::buildMediaTile(const Services& services, VeskoItemModels::MediaClips& clips)
{
    QListView* list = view(Media);
    auto* sorted = new NaturalOrderSortModel(this);
    sorted->setCaseSensitivity(Qt::CaseInsensitive);
    sorted->setSourceModel(&clips);
    browserSortOnce(*sorted);
    // No editing proxy stands in between here, so the bridge below takes the sorting model itself.
    list->setModel(sorted);
    list->setIconSize(QSize(32, 32));
    auto* delegate = new VeskoItemDelegate(list);
    delegate->cardTemplate.layout = CardStyle::Medium;
    delegate->cardTemplate.flags |= CardStyle::HasIcon;
    list->setItemDelegate(delegate);
    list->selectionModel()->deleteLater();
    auto* bridge = new MediaClipSelectionModel(services.selection, sorted, list);
    list->setSelectionModel(bridge);
    m_bridges[slotOf(Media)] = bridge;
    connect(list, &QAbstractItemView::doubleClicked, this, &Browser::onMediaDoubleClicked);
}

void Browser::followModes()
{
    // Ties an entry and an exit step to a mode. A mode the machine lacks is skipped. For a mode
    // that is already active the entry step runs at once, because its entered signal has already
    // been sent; nothing is run for a mode that is not active.
    const auto follow = [this](PellinState* state, auto entered, auto exited) {
        if (!state)
            return;
        connect(state, &QState::entered, this, entered);
        connect(state, &QState::exited, this, exited);
        if (state->active())
            entered();
    };
    // Handlers below hold this by copy, since they outlive the call; all it carries is the
    // browser's own pointer.
    const auto allViews = [this](auto apply) {
        for (QListView* view : m_views)
            apply(view);
    };
    // Renaming starts by clicking a selected row, or with the edit key. A
    // machine without the arranging mode around the others renames in its
    // default mode.
    follow(
        m_modes.arrangeState() ? m_modes.arrangeState() : m_modes.selectState(),
        [allViews] {
            allViews([](QListView* view) {
                view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
            });
        },
        [allViews] { allViews([](QListView* view) { view->setEditTriggers(QAbstractItemView::NoEditTriggers); }); });
    follow(
        m_modes.selectState(),
        [this, allViews] {
            // Contexts that changed while the scene editor ran were passed over, so the present
            // one is applied again on entry.
            onContextChanged(m_contexts.context());
            allViews([](QListView* view) { view->setSelectionMode(QAbstractItemView::ExtendedSelection); });
        },
        [allViews] { allViews([](QListView* view) { view->setSelectionMode(QAbstractItemView::NoSelection); }); });
    // Each of these painter modes opens just its own list for selection. A Qt state machine sends
    // exited for the states it leaves before entered for the new ones, so on a change from the
    // select mode all lists are closed first and the painter's list is opened after that.
    for (auto [state, tile] : {std::pair<PellinState*, Tile>{m_modes.singleFixturePainterState(), Fixtures},
                               std::pair<PellinState*, Tile>{m_modes.stationPainterState(), Devices},
                               std::pair<PellinState*, Tile>{m_modes.scenePainterState(), Scenes},
                               std::pair<PellinState*, Tile>{m_modes.spacePainterState(), Spaces}}) {
        QListView* list = view(tile);
        follow(
            state, [list] { list->setSelectionMode(QAbstractItemView::ExtendedSelection); },
            [list] { list->setSelectionMode(QAbstractItemView::NoSelection); });
    }
    QListView* fixtures = view(Fixtures);
    // While the fixture order is edited, the list holds only the fixtures in the editor's scope.
    // The exit step puts a default set in place of that scope, and both steps allow for a browser
    // without a fixture filter.
    follow(
        m_modes.editFixtureOrderState(),
        [this, fixtures] {
            if (m_fixtureFilter && m_models.fixtureOrderEditor)
                m_fixtureFilter->setFixtures(m_models.fixtureOrderEditor->fixturesInScope());
            fixtures->setSelectionMode(QAbstractItemView::ExtendedSelection);
        },
        [this, fixtures] {
            if (m_fixtureFilter)
                m_fixtureFilter->setFixtures(Pellin::Bitvector());
            fixtures->setSelectionMode(QAbstractItemView::NoSelection);
        });
    // Returns to the tile that was last chosen while the scene editor ran; showTile records it.
    // Going through the action moves the check mark along with the list.
    follow(
        m_modes.sceneEditorState(), [this] { tileAction(m_remembered)->activate(QAction::Trigger); }, [] {});
    QListView* scenes = view(Scenes);
    // The scene delegate was built with this state, so the cards are painted again when it starts
    // and when it ends. Rows and selection stay as they are.
    follow(
        m_modes.projectSimulationActiveState(), [scenes] { scenes->viewport()->update(); },
        [scenes] { scenes->viewport()->update(); });
}

void Browser::followEditors()
{
    if (m_models.sceneEditor)
        connect(m_models.sceneEditor, &SceneEditor::currentSceneChanged, this, &Browser::onCurrentSceneChanged);
}

// Brings the fixture list into line with the scene being edited: its fixtures, whether they can be
// selected, the text of an empty list and the button under it. Runs when the editor reports
// another current scene, which includes having none.
void Browser::onCurrentSceneChanged()
{
    if (!m_fixtureFilter)
        return;
    const SceneEditor* editor = m_models.sceneEditor;
    QListView* fixtures = view(Fixtures);
    // A negative id means that no scene is open. 255 then stands for no type and matches neither
    // constant, so the branch that uses the editor is entered only when there is one.
    const std::uint8_t type = editor && editor->currentSceneId() >= 0 ? editor->currentSceneType() : 255;
    if (type == BrowserStaticScene || type == BrowserDynamicScene) {
        m_fixtureFilter->setFixtures(editor->fixtureSet());
        fixtures->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        m_fixtureFilter->setFixtures(Pellin::Bitvector());
        fixtures->setSelectionMode(QAbstractItemView::NoSelection);
    }
    updateFixturesPlaceholder();
    // Second half of placeUnplacedFixtures, for an editor that closes its scene later than
    // cancelEdit returns. It comes after the filter was reset, because the search for an unplaced
    // fixture goes through the rows the list shows.
    if (m_revealUnplaced && (!editor || editor->currentSceneId() < 0))
        revealUnplacedFixtures();
}

bool Browser::editsSceneWithoutFixtures() const
{
    const SceneEditor* editor = m_models.sceneEditor;
    const std::uint8_t type = editor && editor->currentSceneId() >= 0 ? editor->currentSceneType() : 255;
    // The type test also guards the pointer: without an editor the type is 255 and the fixture set
    // is not asked for.
    return (type == BrowserStaticScene || type == BrowserDynamicScene) && !editor->fixtureSet().any();
}

// Goes through all fixtures of the project and counts those without an instance on a plan. Nothing
// is cached, so the cost of each call grows with the project.
int Browser::unplacedFixtures()
{
    int unplaced = 0;
    for (auto it = Archive::ObjectIterator<Fixture>::begin(); it.next();)
        if (!UsageTracker::hasFixtureInstances(std::uint32_t(it.getObjectId())))
            ++unplaced;
    return unplaced;
}

// Gives the plain text unless a static or dynamic scene without fixtures is being edited. The
// editor can be used untested after the first check, which is true only when there is one.
QString Browser::fixturesPlaceholder() const
{
    if (!editsSceneWithoutFixtures())
        return tr("There are no fixtures");
    // A scene lights the fixtures placed in its space: say so, and how the
    // others get there.
    const auto scene = Archive::findObject<Scene>(Archive::ObjectId(m_models.sceneEditor->currentSceneId()));
    // If the scene is not found, the name stays empty and the sentence is still shown.
    const QString space = scene ? TextUtils::spaceName(scene->getLocation().spaceId) : QString();
    const int unplaced = unplacedFixtures();
    if (unplaced == 0)
        return tr("There are no fixtures in %1: a scene lights the fixtures placed in its space.").arg(space);
    // tr() fills in %n from the count and picks the plural form, then arg() puts the space's name
    // in both places of %1. With 3 unplaced fixtures the text speaks of 3 fixtures.
    return tr("There are no fixtures in %1: a scene lights the fixtures placed in its space, and %n fixture(s) of "
              "the project are not on the plan yet. Close the scene editor and drag them from the Fixtures list "
              "onto %1 to place them.",
              nullptr, unplaced)
        .arg(space);
}

void Browser::updateFixturesPlaceholder()
{
    // A class template cannot carry Q_OBJECT, so qobject_cast has no type to test for here. The
    // text is a plain member, so the viewport has to be told to repaint.
    if (auto* list = dynamic_cast<BrowserItemView<QListView>*>(m_views[slotOf(Fixtures)])) {
        list->placeholderText = fixturesPlaceholder();
        list->viewport()->update();
    }
    // The button exists only when the fixture tile was built with a model. It shows only if there
    // is something to place: a scene without fixtures alone is not enough.
    if (m_placeFixtures)
        m_placeFixtures->setVisible(editsSceneWithoutFixtures() && unplacedFixtures() > 0);
}

void Browser::buildPlaceFixturesButton(QListView& list)
{
    // Under the words that say why the scene has no fixtures, in the list's
    // empty area: it goes where the words lead, so that nobody has to find
    // the scene editor's close and the Fixtures list alone.
    m_placeFixtures = new QPushButton(list.viewport());
    m_placeFixtures->setObjectName(QStringLiteral("placeFixturesButton"));
    // Return and Enter press it as Space does.
    m_placeFixtures->setAutoDefault(true);
    // Stays hidden until updateFixturesPlaceholder finds a reason to show it; its text comes from
    // retranslate.
    m_placeFixtures->hide();
    auto* layout = new QVBoxLayout(list.viewport());
    // The stretches share the free height 3 to 1, which puts the button below the middle: of 400
    // free pixels, 300 lie above it and 100 below.
    layout->addStretch(3);
    layout->addWidget(m_placeFixtures, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(m_placeFixtures, &QPushButton::clicked, this, &Browser::placeUnplacedFixtures);
}

// Closes the scene editor and then leads to the first unplaced fixture. The editor may close its
// scene at once or later, so the second step is either run here or left to onCurrentSceneChanged
// through m_revealUnplaced.
void Browser::placeUnplacedFixtures()
{
    SceneEditor* editor = m_models.sceneEditor;
    if (!editor || editor->currentSceneId() < 0)
        return;
    // Changes made in the editor are asked about first; Cancel keeps it open.
    if (!editor->cancelEdit())
        return;
    // Set only after cancelEdit agreed, so a cancelled question leaves no reveal waiting for some
    // later change of scene. If the scene is already closed by now, the signal came before the
    // flag was set, and the reveal is run directly.
    m_revealUnplaced = true;
    if (editor->currentSceneId() < 0)
        revealUnplacedFixtures();
}

void Browser::revealUnplacedFixtures()
{
    // Cleared first, so that one request reveals once and later scene changes leave the tile and
    // selection alone.
    m_revealUnplaced = false;
    tileAction(Fixtures)->trigger();
    QListView* list = view(Fixtures);
    const QAbstractItemModel* model = list->model();
    // Goes by the order of rows on screen, not by id, and stops at the first fixture without an
    // instance. If all are placed, the selection stays and the list still gets the focus.
    for (int row = 0; model && row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, list->rootIndex());
        if (!UsageTracker::hasFixtureInstances(index.data(ArchiveObjectModel::ObjectIdRole).toUInt())) {
            // The first to drag onto the plan, where the keys start too.
            list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            list->scrollTo(index);
            break;
        }
    }
    list->setFocus(Qt::OtherFocusReason);
}

// Runs for every triggered tile action, whether by the user or by code. The list is brought to the
// front first, because revealSelection acts only on a visible list.
void Browser::showTile(Tile tile)
{
    m_stack->setCurrentIndex(int(slotOf(tile)));
    if (m_revealPending[slotOf(tile)])
        revealSelection(tile);
    // Recorded only while the scene editor runs, so tiles chosen in other modes do not change
    // where the editor starts next time.
    if (modeActive(m_modes.sceneEditorState()))
        m_remembered = tile;
}

// Goes through the action, so that the tool bar's check mark follows the list.
void Browser::showFixturesTile()
{
    tileAction(Fixtures)->trigger();
}

void Browser::onContextChanged(VeskoContext context)
{
    // The scene editor keeps the tile the user chose while it runs.
    if (modeActive(m_modes.sceneEditorState()))
        return;
    // The groups context has no list of its own: the spaces list holds them.
    switch (std::uint8_t(context)) {
    case 1: tileAction(Fixtures)->activate(QAction::Trigger); break;
    case 2:
    case 5: tileAction(Spaces)->activate(QAction::Trigger); break;
    case 3: tileAction(Devices)->activate(QAction::Trigger); break;
    case 4: tileAction(Scenes)->activate(QAction::Trigger); break;
    case 6: tileAction(Media)->activate(QAction::Trigger); break;
    // Contexts without a case leave the shown tile as it is.
    default: break;
    }
}

void Browser::onSceneDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid() || !m_models.sceneEditor)
        return;
    // In any other mode a double click on a scene does nothing. Modes the machine lacks count as
    // not active.
    if (!(modeActive(m_modes.selectState()) || modeActive(m_modes.scenePainterState())
          || modeActive(m_modes.editSceneState()) || modeActive(m_modes.timelineElementPainterState())))
        return;
    m_models.sceneEditor->activate(index.data(ArchiveObjectModel::ObjectIdRole).toUInt());
}

void Browser::onMediaDoubleClicked(const QModelIndex& index)
{
    if (index.isValid() && m_models.applyMediaClip)
        m_models.applyMediaClip(index.data(ArchiveObjectModel::ObjectIdRole).toUInt());
}

// The spaces list shows its menu itself, so it needs its own copies of the two callbacks; the
// other menus are called from onContextMenu. The copies are read from m_menus because the argument
// has been moved from by then.
void Browser::setMenus(Menus menus)
{
    m_menus = std::move(menus);
    if (auto* spaces = qobject_cast<SpaceListView*>(view(Spaces))) {
        spaces->services().groupMenu = m_menus.group;
        spaces->services().spaceMenu = m_menus.space;
    }
}

// Opens the menu of the object under the pointer; a click on the empty area opens none. The
// position comes in viewport coordinates, as scroll areas report it, so the viewport also does the
// mapping to the screen.
void Browser::onContextMenu(Tile tile, const QPoint& position)
{
    QListView* list = view(tile);
    const QModelIndex index = list->indexAt(position);
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return;
    // Any painter mode ends before the menu is built, so that "Select" runs.
    m_modes.postEvent(new ExitPainterEvent);
    // postEvent only queues the event, so the queue is worked off here, before any menu callback
    // runs. The machine takes ownership of the posted event.
    flushStateMachineEvents(&m_modes);
    const QPoint global = list->viewport()->mapToGlobal(position);
    const std::uint32_t id = index.data(ArchiveObjectModel::ObjectIdRole).toUInt();
    switch (tile) {
    case Fixtures:
        // Each callback is optional, and a tile whose callback is empty opens no menu.
        if (m_menus.fixture)
            m_menus.fixture(global, id);
        break;
    case Devices:
        if (m_menus.device)
            m_menus.device(global);
        break;
    case Scenes:
        if (m_menus.scene)
            m_menus.scene(global, id);
        break;
    case Spaces:
        if (auto* spaces = qobject_cast<SpaceListView*>(list))
            spaces->showContextMenu(index, global);
        break;
    case Media:
        if (m_menus.media)
            m_menus.media(global);
        break;
    }
}

// Scrolls the list that belongs to the array to a new object, without switching to its tile.
// Spaces and groups share one list, and arrays without a tile are ignored.
void Browser::showCreatedObject(std::uint32_t arrayId, const Pellin::Bitvector& ids)
{
    Tile tile;
    switch (arrayId) {
    case VeskoSelectionManager::Fixtures: tile = Fixtures; break;
    case VeskoSelectionManager::Groups:
    case VeskoSelectionManager::Spaces: tile = Spaces; break;
    case VeskoSelectionManager::MediaClips: tile = Media; break;
    case VeskoSelectionManager::Scenes: tile = Scenes; break;
    case VeskoSelectionManager::Stations: tile = Devices; break;
    default: return;
    }
    SelectionModelBridge* bridge = m_bridges[slotOf(tile)];
    if (!bridge)
        return;
    const std::size_t first = ids.find_first();
    // Several new objects are represented by the lowest id: for {7, 12} the list goes to 7. An
    // empty set is passed on as the highest 32-bit number, and without a valid index the list does
    // not move.
    const std::uint32_t lowest = first == Pellin::Bitvector::npos ? std::uint32_t(-1) : std::uint32_t(first);
    const QModelIndex index = bridge->indexOf(arrayId, lowest);
    // Scrolls no further than needed, so an object already in view leaves the list where it is.
    if (index.isValid())
        view(tile)->scrollTo(index, QAbstractItemView::EnsureVisible);
}

// Each bridge is handed the whole change and answers with the part that concerns its list. Only
// lists with a non-empty part are revealed, so a change among scenes does not scroll the fixtures.
void Browser::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    for (Tile tile : {Fixtures, Devices, Scenes, Spaces, Media})
        if (SelectionModelBridge* bridge = m_bridges[slotOf(tile)])
            if (!bridge->onSelectionChanged(deselected, selected).isEmpty())
                revealSelection(tile);
}

// Scrolls a list to its selection, but only if no selected row is in view, so that a click on a
// visible card does not make the list jump.
void Browser::revealSelection(Tile tile)
{
    QListView* list = view(tile);
    const std::size_t slot = slotOf(tile);
    // A hidden list is only marked, and showTile catches up when the tile is shown. A list also
    // counts as hidden when it is on the current tile but the browser itself is not visible.
    m_revealPending[slot] = !list->isVisible();
    if (m_revealPending[slot] || !list->model() || !list->selectionModel())
        return;
    const QItemSelection selection = list->selectionModel()->selection();
    // Selection ranges come in no promised order, so the smallest top row is looked for: ranges 8
    // to 9 and 3 to 4 give 3.
    int first = -1;
    for (const QItemSelectionRange& range : selection)
        if (range.isValid() && range.parent() == list->rootIndex() && (first < 0 || range.top() < first))
            first = range.top();
    if (first < 0)
        return;
    // Rows in view, from the top card to the bottom one.
    const QRect shown = list->viewport()->rect();
    const QModelIndex top = list->indexAt(shown.topLeft() + QPoint(1, 1));
    if (top.isValid()) {
        const QModelIndex bottom = list->indexAt(QPoint(1, shown.bottom() - 1));
        // No item at the bottom edge means that the rows end above it, so the last row of the
        // model closes the range.
        const int last = bottom.isValid() ? bottom.row() : list->model()->rowCount(list->rootIndex()) - 1;
        // With rows 5 to 12 in view and rows 3 and 9 selected, 9 is found and the list stays. With
        // only row 3 selected the loop finds nothing and row 3 is moved to the top.
        for (int row = top.row(); row <= last; ++row)
            if (list->selectionModel()->isRowSelected(row, list->rootIndex()))
                return;
    }
    list->scrollTo(list->model()->index(first, 0, list->rootIndex()), QAbstractItemView::PositionAtTop);
}

void Browser::onWatchedFeaturesChanged()
{
    for (auto [tile, feature] : {std::pair{Devices, GuiFeatureIds::Stations}, std::pair{Media, GuiFeatureIds::Media}}) {
        QAction* action = tileAction(tile);
        const bool disabled = isFeatureDisabled(feature);
        action->setVisible(!disabled);
        // A hidden tile must not stay the current one, as its list would show without a button for
        // it. Fixtures is a sure place to go, since no feature hides that tile here.
        if (disabled && action->isChecked())
            tileAction(Fixtures)->trigger();
    }
}

void Browser::retranslate()
{
    // The panel takes the focus itself: a reader hears it by its title.
    setAccessibleName(tr("Browser"));
    setActionText(tileAction(Fixtures), tr("Fixtures"), tr("View and manage fixtures in the project"));
    setActionText(tileAction(Devices), tr("Devices"), tr("View and manage devices in the project"));
    setActionText(tileAction(Scenes), tr("Scenes"), tr("View and manage scenes in the project"));
    setActionText(tileAction(Spaces), tr("Spaces"), tr("View and manage spaces in the project"));
    setActionText(tileAction(Media), tr("Media"), tr("View and manage media in the project"));
    if (m_placeFixtures)
        m_placeFixtures->setText(tr("Place them"));
    // In slot order, like the name tables at the top. The fixtures' text depends on the scene
    // being edited and is therefore worked out anew.
    const QString placeholders[] = {fixturesPlaceholder(), tr("There are no devices"), tr("There are no scenes"),
                                    tr("There are no spaces"), tr("There is no media")};
    // Comes after the action texts were set, because the lists take their accessible names from
    // them.
    for (std::size_t i = 0; i < TileOrder.size(); ++i) {
        if (auto* list = dynamic_cast<BrowserItemView<QListView>*>(m_views[i]))
            list->placeholderText = placeholders[i];
        // A reader of the screen names each list by its tile.
        m_views[i]->setAccessibleName(m_actions[i]->text());
        m_views[i]->viewport()->update();
    }
}

// Called at construction and again whenever the style changes. The scene delegate loads its own
// icons, so it has to be built before the first call; without a scene model there is none.
void Browser::loadIcons()
{
    for (std::size_t i = 0; i < TileOrder.size(); ++i)
        m_actions[i]->setIcon(Icons::loadIcon(QString::fromLatin1(browserIconNames[i]),
                                              {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
    if (m_sceneDelegate)
        m_sceneDelegate->loadIcons();
}

bool Browser::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
        return true;
    }
    return TranslatableWidget::event(event);
}
