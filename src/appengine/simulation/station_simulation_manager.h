#pragma once

// The open station simulation windows, at most one per station: scene lists
// follow an edit at once, other changes are collected during the edit and
// applied when it ends; all windows close with the project.
//
// The windows stay above the main window they were opened over, the one the
// user brought forward last on top, and below that window's own helpers and
// dialogs: its tool windows and dialogs are raised above them, and while a
// helper or a dialog overlay veils the main window (drawn inside it) they
// step behind it, coming back as they were when the veil goes.

#include "appengine/simulation/session_memory.h"
#include "appengine/simulation/station_simulation_window.h"
#include "pellin_core/id_set.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
namespace Mobile {
class DeviceLibrary;
class DeviceModel;
} // namespace Mobile
class Station;
class QEvent;
class QWidget;
class QWindow;
class SimulationController;
class VeskoStateMachine;

class StationSimulationManager : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t StationCapacity = 100;

    StationSimulationManager(VeskoStateMachine& modes, SimulationController& simulation, QObject* parent = nullptr);
    ~StationSimulationManager() override;

    // What the manager asks of the application around it; each may be empty.
    struct Hooks
    {
        // Whether live output drives the real lights now.
        std::function<bool()> liveOutputOn;
        // Asks the user whether to start the project simulation although
        // live output is on (it would move the real lights); calls `start`
        // when the user agrees.
        std::function<void(std::function<void()> start)> confirmStart;
        // Tells the user something the manager could not do.
        std::function<void(const QString& text)> report;
        // Where on the screen the main window's simulation controls are (its
        // transport and clock), which a preview opened the first time must
        // leave in sight; empty when there are none.
        std::function<QRect()> controlsInSight;
    };
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Keeps an opened window for its station (one already open is raised
    // instead, and the new one closed); its entry goes when it is destroyed.
    // Every window opened starts the project simulation unless it plays
    // already (a paused one plays on, another simulation gives way; only
    // the scene editor keeps its own), so the station's buttons always act;
    // while live output is on the user is asked first. A window reopened as
    // the user left it leaves the simulation as the user left it too.
    enum class Simulation { Start, AsLeft };
    void adoptWindow(std::uint32_t stationId, StationSimulationWindow* window,
                     Simulation simulation = Simulation::Start);
    StationSimulationWindow* window(std::uint32_t stationId) const;
    // Makes the preview window of a station; null when it cannot.
    using WindowFactory = std::function<StationSimulationWindow*(std::uint32_t stationId)>;
    void setWindowFactory(WindowFactory factory) { m_factory = std::move(factory); }
    // Raises the station's window, opening it first when there is none (and
    // a factory makes one) where the station's last window was. Only touch
    // stations have an interface to preview: any other station is reported
    // and skipped.
    bool showStation(std::uint32_t stationId, Simulation simulation = Simulation::Start);
    std::size_t windowCount() const { return m_windows.size(); }
    // The phone and tablet presets every window offers.
    Mobile::DeviceModel& deviceModel() const { return *m_deviceModel; }
    // The project closes: its windows go, and where they were and what they
    // showed is forgotten here (the session memory keeps it for the project).
    void closeAllWindows();
    // Where the previews of the open project are kept between its openings;
    // none keeps them for this run only.
    void setSessionMemory(SessionMemory* memory) { m_memory = memory; }
    // The project opened: its previews are shown again where and as the
    // user left them, and those open when it was last let go open again.
    // They start the simulation only when it ran as the project was let go
    // (`simulationRan`): one the user stopped stays stopped. How many opened.
    int reopenKeptPreviews(bool simulationRan);
    // How many previews reopenKeptPreviews would open now.
    int previewsToReopen() const;

    // Follow the open project's edits.
    void onSceneArrayChanged();
    // The running engine's news (scene states, overrides, active tags,
    // masters, schedule suppression) for the open simulation windows.
    void takePlaybackEvent(const QEvent& event);
    void markSpacesChanged();
    void markTagsChanged();
    // The schedule's events changed: every window's schedule is read again.
    void markScheduleChanged();
    // A group changed or went: the pages of groups are built anew.
    void markGroupsChanged();
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);
    // After an edit: reloads the windows whose data changed.
    void applyPendingChanges();

    // The scenes a station offers: those in its space or below it (every
    // placed scene for a station without a space).
    static QList<StationSimulationWindow::SceneEntry> scenesOfStation(std::uint32_t stationId);

    // Where the contents of the station's window were last (inside the
    // window manager's frame), when it was open before.
    std::optional<QPoint> lastPlace(std::uint32_t stationId) const;
    // The preset the station's window showed when it closed, when one did.
    std::optional<int> lastPreset(std::uint32_t stationId) const;
    // All that is kept of the station's last window, when it was open before.
    std::optional<SessionMemory::Preview> lastPreview(std::uint32_t stationId) const;

protected:
    // Notes where each window is moved to.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startSimulation();
    // Keeps what the window shows now (and whether it stays open) for its
    // station, in this run and in the session memory.
    void notePreview(std::uint32_t stationId, const StationSimulationWindow& window, bool open);
    void forgetPreview(std::uint32_t stationId);
    // A window made anew shows what the station's last one showed, there.
    void showAsLeft(std::uint32_t stationId, StationSimulationWindow& window);
    void ensureSimulationPlays();
    void placeBeside(StationSimulationWindow& window);
    // A grown or turned preview over the simulation controls goes beside them.
    void stepAside(std::uint32_t stationId, StationSimulationWindow& window);
    // The place of a window's contents, moved so that its title bar can be
    // reached on the screen the place is on; none when it is on no screen.
    static std::optional<QPoint> withinScreen(const QWidget& window, const QPoint& place);
    // The part of the screen the window's main window takes; empty without one.
    static QRect hostArea(const QWidget& window);
    // The window's first place in a part of the screen: at its right, a
    // little below its top.
    static QPoint placeIn(const QWidget& window, const QRect& room);
    // The largest part of the area beside the controls (right of, above,
    // left of or below them) the window's device can be fitted into; none
    // when the window leaves them in sight as it is, or fits nowhere beside.
    static std::optional<QRect> roomBeside(const StationSimulationWindow& window, const QRect& area,
                                           const QRect& placed, const QRect& controls);
    // The windows stay above the window they were opened over, in the
    // order the user brought them forward, under its helpers and dialogs.
    void raiseAbove(QWindow* focused);
    // The station's window becomes the topmost of the previews.
    void bringToTop(std::uint32_t stationId);
    // The main window the previews open over; its helpers and overlays are
    // watched from then on.
    void watchHost(QWidget* host);
    void watchVeil(QWidget* child);
    bool isVeil(const QObject* watched) const;
    // Whether a question covers the watched main window now.
    bool hostVeiled() const;
    // Whether the shown preview lies over a helper open in the main window.
    bool coversHelper(const QWidget& preview) const;
    // The previews step behind the veiled main window, or come back above
    // it; one over an open helper steps behind until the helper goes.
    void followVeil();
    // Once the change under way is done (a hiding widget still counts as
    // shown while its hide event is delivered).
    void followVeilSoon();
    void raiseHostsOwnWindows();
    // Behind the veiled main window, once the window manager has shown it.
    void stepBehind(QWidget& preview);
    // Kept above that window from now on (none: by no window).
    static void retie(QWidget& preview, QWindow* over);
    // The engine's reports of overrides, as its events carry them: the
    // target word and the five 16.16 values.
    using HeldOverrides = std::map<std::uint32_t, std::array<std::int32_t, 5>>;
    // To every window, or to the one given.
    void forwardOverrides(const HeldOverrides& overrides, StationSimulationWindow* only = nullptr);
    // The engine reports an override only as it changes: a preview opened
    // while one holds is told it after its state.
    void keepOverrides(const HeldOverrides& overrides);
    void forgetOverridesOf(std::uint32_t spaceId);
    void tellHeldOverrides(StationSimulationWindow& window);
    // Turns the open window of a station whose orientation changed; true
    // when that was all the window had to follow of the edit.
    bool turnWindow(std::uint32_t stationId, const Station& before, const Station& after);
    template <class Emit>
    void toEveryWindow(Emit&& send);

    enum PendingFlag : std::uint8_t { SpacesChanged = 1, TagsChanged = 2, GroupsChanged = 4, ScheduleChanged = 8 };

    VeskoStateMachine& m_modes;
    WindowFactory m_factory;
    Hooks m_hooks;
    SimulationController& m_simulation;
    // Entries go with their windows' destroyed signal.
    std::map<std::uint32_t, StationSimulationWindow*> m_windows;
    std::map<std::uint32_t, SessionMemory::Preview> m_kept;
    // The previews reopened where the user left them, with the device each
    // showed then.
    std::map<std::uint32_t, std::optional<int>> m_leftThere;
    SessionMemory* m_memory = nullptr;
    // The overrides the engine holds while the simulation runs, as last reported.
    HeldOverrides m_heldOverrides;
    // The open windows' stations, the topmost preview last.
    std::vector<std::uint32_t> m_stacking;
    QPointer<QWidget> m_host;
    std::vector<QPointer<QWidget>> m_veils;
    bool m_behindHost = false;
    // The previews behind the main window now, for a question or a helper.
    std::set<std::uint32_t> m_behind;
    bool m_steppingAside = false;
    std::uint8_t m_pending = 0;
    Pellin::Bitvector m_marked{StationCapacity};
    std::shared_ptr<Mobile::DeviceLibrary> m_deviceLibrary;
    std::unique_ptr<Mobile::DeviceModel> m_deviceModel;
};
