#pragma once

// The browser tile of the main window: the project's objects one list at a
// time (fixtures, devices, scenes, spaces with groups, media), chosen by a
// tool bar of tile buttons. Every list shares the application's selection
// through its selection bridge; the modes decide when lists select and
// rename. A tile whose model the application has not built yet shows an
// empty list.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <array>
#include <cstdint>

namespace VeskoItemModels {
class Fixtures;
class Groups;
class MediaClips;
class Stations;
} // namespace VeskoItemModels
class FixtureFilterModel;
class IdChangeSet;
class QAction;
class QActionGroup;
class QListView;
class QStackedWidget;
class QToolBar;
class SceneModel;
class SelectionModelBridge;
class SpaceModel;
class VeskoServices;
enum class VeskoContext : std::uint8_t;

class Browser : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // Tile numbers are the editing contexts that have a list of their own.
    enum Tile : std::uint8_t { Fixtures = 1, Devices = 3, Scenes = 4, Spaces = 5, Media = 6 };
    static constexpr std::array<Tile, 5> TileOrder{Fixtures, Devices, Scenes, Spaces, Media};

    // The engine's models the tiles show; a null model leaves its tile empty.
    struct Models
    {
        VeskoItemModels::Fixtures* fixtures = nullptr;
        SceneModel* scenes = nullptr;
        SpaceModel* spaces = nullptr;
        VeskoItemModels::Groups* groups = nullptr;
        VeskoItemModels::Stations* stations = nullptr;
        VeskoItemModels::MediaClips* mediaClips = nullptr;
    };

    Browser(VeskoServices& services, const Models& models, QWidget* parent = nullptr);
    ~Browser() override;

    void retranslate() override;

    // The selection manager's change sets, for every list.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // After a project has been activated.
    void showFixturesTile();

    QAction* tileAction(Tile tile) const;
    QListView* view(Tile tile) const;
    QToolBar* toolBar() const { return m_toolBar; }
    FixtureFilterModel* fixtureFilter() const { return m_fixtureFilter; }
    Tile currentTile() const;

protected:
    bool event(QEvent* event) override;

private:
    static std::size_t slotOf(Tile tile);
    void buildFixtureTile(VeskoServices& services, VeskoItemModels::Fixtures& fixtures);
    void buildSceneTile(VeskoServices& services, SceneModel& scenes);
    // The spaces, each followed by its own group, in space-tree order.
    void buildSpaceTile(VeskoServices& services, SpaceModel& spaces, VeskoItemModels::Groups& groups);
    void buildDeviceTile(VeskoServices& services, VeskoItemModels::Stations& stations);
    // The clips by name in natural order, case folded, with their thumbnails.
    void buildMediaTile(VeskoServices& services, VeskoItemModels::MediaClips& clips);
    void showTile(Tile tile);
    void onContextChanged(VeskoContext context);
    void followModes(VeskoServices& services);
    void loadIcons();

    QToolBar* m_toolBar = nullptr;
    QActionGroup* m_tileGroup = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::array<QAction*, 5> m_actions{};
    std::array<QListView*, 5> m_views{};
    std::array<SelectionModelBridge*, 5> m_bridges{};
    FixtureFilterModel* m_fixtureFilter = nullptr;
};
