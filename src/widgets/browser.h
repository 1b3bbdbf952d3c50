#pragma once

// The browser tile of the main window: the project's objects one list at a
// time (fixtures, devices, scenes, spaces with groups, media), chosen by a
// tool bar of tile buttons. Every list shares the application's selection
// through its selection bridge; the editing context chooses the tile (kept
// while a scene is edited, and given back when the editor is entered again);
// the modes decide when lists select and rename; the scene editor decides
// which fixtures may be picked; the GUI features hide the devices and media
// tiles. Right clicks on rows open the object's menu once any painter mode
// has ended. A tile whose model the application has not built shows an
// empty list.

#include "appengine/services/gui_feature_listener.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/translatable_widget.h"
#include "style/top_level_tile_widget.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace VeskoItemModels {
class Fixtures;
class Groups;
class MediaClips;
class Stations;
} // namespace VeskoItemModels
class FixtureFilterModel;
class FixtureOrderEditor;
class FixturePainter;
class IdChangeSet;
class ItemUnderMouse;
class PlaybackEngine;
class QAction;
class QActionGroup;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolBar;
class SceneBrowserItemDelegate;
class SceneEditor;
class SceneModel;
class SelectionModelBridge;
class SpaceGroupCache;
class SpaceMetaData;
class SpaceModel;
class VeskoContextManager;
class VeskoSelectionManager;
class VeskoStateMachine;
enum class VeskoContext : std::uint8_t;

class Browser : public TranslatableWidget<TopLevelTileWidget, Ui::NoForm>, public GuiFeatureListener
{
    Q_OBJECT

public:
    // Tile numbers are the editing contexts that have a list of their own.
    enum Tile : std::uint8_t { Fixtures = 1, Devices = 3, Scenes = 4, Spaces = 5, Media = 6 };
    static constexpr std::array<Tile, 5> TileOrder{Fixtures, Devices, Scenes, Spaces, Media};

    // The menus the rows open, at a global position; an empty one opens
    // nothing. Fixture and scene menus are handed the row's object id.
    struct Menus
    {
        std::function<void(const QPoint&, std::uint32_t fixtureId)> fixture;
        std::function<void(const QPoint&)> device;
        std::function<void(const QPoint&, std::uint32_t sceneId)> scene;
        std::function<void(const QPoint&)> group;
        std::function<void(const QPoint&)> space;
        std::function<void(const QPoint&)> media;
    };

    // The engine's models the tiles show and the services the lists work
    // with; a null model leaves its tile empty, a null service its part off.
    struct Models
    {
        VeskoItemModels::Fixtures* fixtures = nullptr;
        SceneModel* scenes = nullptr;
        SpaceModel* spaces = nullptr;
        VeskoItemModels::Groups* groups = nullptr;
        VeskoItemModels::Stations* stations = nullptr;
        VeskoItemModels::MediaClips* mediaClips = nullptr;
        ItemUnderMouse* itemUnderMouse = nullptr;
        FixturePainter* fixturePainter = nullptr;
        SceneEditor* sceneEditor = nullptr;
        FixtureOrderEditor* fixtureOrderEditor = nullptr;
        SpaceMetaData* spaceMetaData = nullptr;
        SpaceGroupCache* spaceGroups = nullptr;
        // Fits the plan to a space (a double click on a space row).
        std::function<void(int spaceId)> fitSpace;
        // A media row's double click: the clip for the scene being edited.
        std::function<void(std::uint32_t clipId)> applyMediaClip;
        // Where a scene card's play button starts its scene.
        PlaybackEngine* playback = nullptr;
    };

    // The selection the lists show and change, the context they follow, the
    // modes they leave and the features that show the tiles; all outlive the
    // browser.
    struct Services
    {
        VeskoSelectionManager& selection;
        VeskoContextManager& contexts;
        VeskoStateMachine& modes;
        GuiFeaturesManager& features;
    };

    Browser(const Services& services, const Models& models, QWidget* parent = nullptr);
    ~Browser() override;

    void retranslate() override;
    void onWatchedFeaturesChanged() override;
    // Narrower than it would like on a small window, never narrower than
    // its row of tiles: each tile stays a click away.
    QSize minimumSizeHint() const override;

    // The selection manager's change sets, for every list.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // After a project has been activated.
    void showFixturesTile();
    // A new object of an array the browser lists is scrolled into view.
    void showCreatedObject(std::uint32_t arrayId, const Pellin::Bitvector& ids);
    void setMenus(Menus menus);

    QAction* tileAction(Tile tile) const;
    // Shown over the empty Fixtures list of a scene whose space holds no fixture while others are on no plan.
    QPushButton* placeFixturesButton() const { return m_placeFixtures; }
    QListView* view(Tile tile) const;
    QToolBar* toolBar() const { return m_toolBar; }
    FixtureFilterModel* fixtureFilter() const { return m_fixtureFilter; }
    SceneBrowserItemDelegate* sceneDelegate() const { return m_sceneDelegate; }
    Tile currentTile() const;
    // The tile the scene editor gives back on its next entry.
    Tile rememberedTile() const { return m_remembered; }

protected:
    bool event(QEvent* event) override;

private:
    static std::size_t slotOf(Tile tile);
    void buildViews(const Services& services);
    void buildFixtureTile(const Services& services, VeskoItemModels::Fixtures& fixtures);
    void buildSceneTile(const Services& services, SceneModel& scenes);
    void buildSpaceTile(const Services& services);
    void buildDeviceTile(const Services& services, VeskoItemModels::Stations& stations);
    // The clips by name in natural order, case folded, with their thumbnails.
    void buildMediaTile(const Services& services, VeskoItemModels::MediaClips& clips);
    void showTile(Tile tile);
    void onContextChanged(VeskoContext context);
    void onCurrentSceneChanged();
    // What the empty fixture list says: while a scene is edited whose space
    // holds no fixture, why, with the fixtures not yet on the plan counted
    // and the way to place them.
    QString fixturesPlaceholder() const;
    void updateFixturesPlaceholder();
    // A static or dynamic scene is open in the editor and no fixture is placed in its space.
    bool editsSceneWithoutFixtures() const;
    // The project's fixtures on no plan.
    static int unplacedFixtures();
    void buildPlaceFixturesButton(QListView& list);
    // "Place them": the scene editor closed (asking about its changes first),
    // then the Fixtures list forward with the first fixture to place current.
    void placeUnplacedFixtures();
    void revealUnplacedFixtures();
    void onSceneDoubleClicked(const QModelIndex& index);
    void onMediaDoubleClicked(const QModelIndex& index);
    void onContextMenu(Tile tile, const QPoint& position);
    // Selected elsewhere (the plan, a group's "Select fixtures"): when no
    // selected card is in view, the first comes into view; a hidden list
    // does so when it is shown.
    void revealSelection(Tile tile);
    void followModes();
    void followEditors();
    void loadIcons();

    VeskoStateMachine& m_modes;
    VeskoContextManager& m_contexts;
    Models m_models;
    Menus m_menus;
    // The lists' hovered object when the engine gives none.
    std::unique_ptr<ItemUnderMouse> m_ownItemUnderMouse;
    QToolBar* m_toolBar = nullptr;
    QActionGroup* m_tileGroup = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::array<QAction*, 5> m_actions{};
    std::array<QListView*, 5> m_views{};
    std::array<SelectionModelBridge*, 5> m_bridges{};
    std::array<bool, 5> m_revealPending{};
    FixtureFilterModel* m_fixtureFilter = nullptr;
    QPushButton* m_placeFixtures = nullptr;
    // "Place them" waits for the scene editor to have closed.
    bool m_revealUnplaced = false;
    SceneBrowserItemDelegate* m_sceneDelegate = nullptr;
    Tile m_remembered = Fixtures;
};
