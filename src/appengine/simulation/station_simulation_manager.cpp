#include "appengine/simulation/station_simulation_manager.h"

#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/simulation/simulated_station_comms_interface.h"
#include "appengine/simulation/simulation_controller.h"
#include "archive/array_change.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "model/stations/touch_station.h"
#include "pellin_widgets/pellin_state.h"
#include "style/vesko_message_overlay_dialog.h"
#include "playback/active_tags_change_event.h"
#include "playback/group_fader_change_event.h"
#include "playback/schedule_suppressed_change_event.h"
#include "playback/space_override_change_event.h"
#include "playback/space_states_change_event.h"
#include "text_utils/text_utils.h"
#include "touch/abstract_comms_interface.h"
#include "touch/mobile_device_library.h"
#include "touch/mobile_device_model.h"

#include <QApplication>
#include <QChildEvent>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr std::size_t SpaceCapacity = 30;
constexpr std::uint32_t NoSpace = 0xFFFFFFFFu;
constexpr int FirstPlaceMargin = 24;
// The window manager's border on each side of a window, as estimated before
// it is framed.
constexpr int FrameAllowance = 8;
// How much of a window's title bar stays on the screen at least.
constexpr int ReachableWidth = 96;

// Whether the space lies at or below the top space (a bounded walk up its
// parents: a stored cycle ends).
bool isAtOrBelow(std::uint32_t spaceId, std::uint32_t top)
{
    for (std::size_t steps = 0; spaceId != NoSpace && steps <= SpaceCapacity; ++steps) {
        if (spaceId == top)
            return true;
        const auto space = Archive::findObject<Space>(Archive::ObjectId(spaceId), 0);
        if (!space)
            return false;
        spaceId = space->getLocation().spaceId;
    }
    return false;
}

} // namespace

StationSimulationManager::StationSimulationManager(VeskoStateMachine& modes, SimulationController& simulation,
                                                   QObject* parent)
    : QObject(parent)
    , m_modes(modes)
    , m_simulation(simulation)
    , m_deviceLibrary(Mobile::DeviceLibrary::create())
    , m_deviceModel(m_deviceLibrary->createModel())
{
    // A main window brought forward (a helper closing, a click on the plan)
    // must not bury the previews opened over it.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::focusWindowChanged, this, &StationSimulationManager::raiseAbove);
    // A stopped simulation holds no overrides.
    if (QState* simulating = modes.projectSimulationActiveState())
        connect(simulating, &QState::exited, this, [this] { m_heldOverrides.clear(); });
}

StationSimulationManager::~StationSimulationManager() = default;

bool StationSimulationManager::showStation(std::uint32_t stationId, Simulation simulation)
{
    StationSimulationWindow* open = window(stationId);
    if (!open && !Archive::findObject<TouchStation>(Archive::ObjectId(stationId))) {
        if (m_hooks.report) {
            const auto station = Archive::findObject<Station>(Archive::ObjectId(stationId));
            const QString name = station ? station->getUserName() : QString::number(stationId);
            m_hooks.report(tr("\"%1\" is not a touch station: it has no interface to preview.").arg(name));
        }
        return false;
    }
    const bool made = !open && m_factory;
    if (made)
        open = m_factory(stationId);
    if (!open)
        return false;
    if (made)
        showAsLeft(stationId, *open);
    open->show();
    adoptWindow(stationId, open, simulation);
    open->showNormal();
    open->raise();
    open->activateWindow();
    bringToTop(stationId);
    return true;
}

void StationSimulationManager::showAsLeft(std::uint32_t stationId, StationSimulationWindow& window)
{
    const std::optional<SessionMemory::Preview> kept = lastPreview(stationId);
    if (!kept) {
        placeBeside(window);
        return;
    }
    // Reopened as the user left it: on the device chosen then, at the page
    // in use, fitted into the part of the screen it was fitted into.
    if (kept->preset)
        window.choosePreset(*kept->preset);
    if (!kept->page.isEmpty())
        window.showPageOnLoad(kept->page);
    if (kept->fittedInto)
        window.keepWithin(kept->fittedInto);
    // The place of its contents, set before the window is first shown: the
    // window manager frames it around its contents there. A place on no
    // screen now (one unplugged since) is not kept: the preview opens at its
    // first place.
    if (QLayout* layout = window.layout())
        layout->activate();
    const std::optional<QPoint> place = kept->place ? withinScreen(window, *kept->place) : std::nullopt;
    if (place) {
        window.setGeometry(QRect(*place, window.size()));
        // Fitted again once framed, it stays there all the same.
        m_leftThere[stationId] = window.chosenPreset();
    } else {
        placeBeside(window);
    }
}

std::optional<QPoint> StationSimulationManager::withinScreen(const QWidget& window, const QPoint& place)
{
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen)
        return std::nullopt;
    // The screen may have shrunk since: the frame's title bar stays on it, a
    // part of it wide enough to take it by; where the user left the rest is
    // theirs.
    const QRect free = screen->availableGeometry();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int reach = std::min(window.width(), ReachableWidth);
    const int x = std::max(free.left() - window.width() + reach, std::min(place.x(), free.right() + 1 - reach));
    const int y = std::max(free.top() + title + FrameAllowance, std::min(place.y(), free.bottom() + 1 - reach));
    return QPoint(x, y);
}

int StationSimulationManager::previewsToReopen() const
{
    int open = 0;
    if (m_memory)
        for (const auto& [stationId, kept] : m_memory->previews())
            if (kept.open && !window(stationId) && Archive::findObject<TouchStation>(Archive::ObjectId(stationId)))
                ++open;
    return open;
}

int StationSimulationManager::reopenKeptPreviews(bool simulationRan)
{
    const Simulation simulation = simulationRan ? Simulation::Start : Simulation::AsLeft;
    m_kept = m_memory ? m_memory->previews() : std::map<std::uint32_t, SessionMemory::Preview>();
    int opened = 0;
    std::vector<std::uint32_t> gone;
    for (const auto& [stationId, kept] : m_kept) {
        if (!Archive::findObject<TouchStation>(Archive::ObjectId(stationId))) {
            gone.push_back(stationId);
            continue;
        }
        if (kept.open && !window(stationId) && showStation(stationId, simulation))
            ++opened;
    }
    // A station deleted while its record was kept elsewhere (the file
    // replaced, an older copy opened) has no preview to keep.
    for (const std::uint32_t stationId : gone)
        forgetPreview(stationId);
    return opened;
}

void StationSimulationManager::notePreview(std::uint32_t stationId, const StationSimulationWindow& window, bool open)
{
    SessionMemory::Preview& kept = m_kept[stationId];
    if (window.isVisible())
        kept.place = window.geometry().topLeft();
    kept.preset = window.chosenPreset();
    // A page is known once the station has loaded; until then the last one stays.
    if (const QString page = window.shownPage(); !page.isEmpty())
        kept.page = page;
    kept.fittedInto = window.fittedInto();
    kept.open = open;
    if (m_memory)
        m_memory->keepPreview(stationId, kept);
}

void StationSimulationManager::forgetPreview(std::uint32_t stationId)
{
    m_kept.erase(stationId);
    if (m_memory)
        m_memory->forgetPreview(stationId);
}

void StationSimulationManager::adoptWindow(std::uint32_t stationId, StationSimulationWindow* window,
                                           Simulation simulation)
{
    if (!window)
        return;
    if (StationSimulationWindow* open = this->window(stationId)) {
        if (open != window) {
            window->close();
            window->deleteLater();
        }
        open->showNormal();
        open->raise();
        return;
    }
    m_windows[stationId] = window;
    bringToTop(stationId);
    window->installEventFilter(this);
    // Its first showing, to step behind a main window veiled meanwhile.
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(this);
    if (QWidget* over = window->parentWidget())
        watchHost(over->window());
    connect(window, &QObject::destroyed, this, [this, stationId](QObject* gone) {
        // Compared by address only: the window is no longer what it was.
        const auto found = m_windows.find(stationId);
        if (found != m_windows.end() && static_cast<QObject*>(found->second) == gone) {
            m_windows.erase(found);
            m_leftThere.erase(stationId);
            m_behind.erase(stationId);
            std::erase(m_stacking, stationId);
        }
    });
    // Another device, page or fit is kept as it is chosen: a killed program
    // leaves the preview as the user saw it.
    connect(window, &StationSimulationWindow::shownChanged, this, [this, stationId, window] {
        if (this->window(stationId) == window && window->isVisible())
            notePreview(stationId, *window, true);
    });
    // What the panel is told of the space's overrides ending (a Release, a
    // scene started over them) the engine holds no more.
    Touch::AbstractCommsInterface& comms = window->comms();
    connect(&comms, &Touch::AbstractCommsInterface::spaceOverridesInvalidated, this,
            [this](Touch::SpaceId spaceId) { forgetOverridesOf(std::uint32_t(spaceId)); });
    if (auto* simulated = qobject_cast<SimulatedStationCommsInterface*>(&comms))
        connect(simulated, &SimulatedStationCommsInterface::stateSent, window,
                [this, window] { tellHeldOverrides(*window); });
    if (simulation == Simulation::Start)
        ensureSimulationPlays();
}

void StationSimulationManager::bringToTop(std::uint32_t stationId)
{
    std::erase(m_stacking, stationId);
    m_stacking.push_back(stationId);
}

void StationSimulationManager::watchHost(QWidget* host)
{
    if (!host || host == m_host)
        return;
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    m_veils.clear();
    // Helpers and overlays are sub-windows of the main window: each is
    // watched from its first polish on, before it first shows.
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        watchVeil(child);
    host->installEventFilter(this);
}

void StationSimulationManager::watchVeil(QWidget* child)
{
    if (!child || child->windowType() != Qt::SubWindow)
        return;
    for (const QPointer<QWidget>& veil : m_veils)
        if (veil == child)
            return;
    std::erase_if(m_veils, [](const QPointer<QWidget>& veil) { return veil.isNull(); });
    m_veils.emplace_back(child);
    child->installEventFilter(this);
    // Gone while shown: the main window is no longer veiled by it.
    connect(child, &QObject::destroyed, this, &StationSimulationManager::followVeilSoon);
}

bool StationSimulationManager::isVeil(const QObject* watched) const
{
    return std::any_of(m_veils.begin(), m_veils.end(),
                       [watched](const QPointer<QWidget>& veil) { return veil.data() == watched; });
}

bool StationSimulationManager::hostVeiled() const
{
    if (!m_host)
        return false;
    // Only a question veils it, over the main window or over one of its
    // helpers: it waits for an answer the preview must not cover. A helper
    // is worked beside the previews, which show its edits as they are made.
    for (const QPointer<QWidget>& veil : m_veils)
        if (veil && veil->window() == m_host && veil->windowType() == Qt::SubWindow && veil->isVisible()
            && qobject_cast<VeskoMessageOverlayDialog*>(veil.data()))
            return true;
    return false;
}

void StationSimulationManager::followVeilSoon()
{
    QTimer::singleShot(0, this, &StationSimulationManager::followVeil);
}

bool StationSimulationManager::coversHelper(const QWidget& preview) const
{
    if (!m_host || !preview.isVisible() || preview.isMinimized())
        return false;
    const QRect lies = preview.frameGeometry();
    for (const QPointer<QWidget>& veil : m_veils) {
        if (!veil || veil->window() != m_host || veil->windowType() != Qt::SubWindow || !veil->isVisible()
            || qobject_cast<VeskoMessageOverlayDialog*>(veil.data()))
            continue;
        if (QRect(veil->mapToGlobal(QPoint(0, 0)), veil->size()).intersects(lies))
            return true;
    }
    return false;
}

void StationSimulationManager::followVeil()
{
    // Behind while a question waits, or while it lies over a helper whose
    // buttons the user must reach; one beside the helper stays in sight
    // and shows its edits as they are made.
    const bool veiled = hostVeiled();
    std::set<std::uint32_t> behind;
    for (const std::uint32_t id : m_stacking) {
        StationSimulationWindow* preview = window(id);
        if (preview && preview->windowHandle() && (veiled || coversHelper(*preview)))
            behind.insert(id);
    }
    m_behindHost = veiled;
    if (behind == m_behind)
        return;
    // Topmost first: each lowered one goes under those lowered before,
    // so the previews keep their order behind the main window. A window
    // kept above the main window cannot go behind it, so the tie is let
    // go until the veil goes.
    for (auto id = m_stacking.rbegin(); id != m_stacking.rend(); ++id) {
        StationSimulationWindow* preview = window(*id);
        if (behind.contains(*id) && !m_behind.contains(*id))
            stepBehind(*preview);
    }
    for (const std::uint32_t id : m_stacking) {
        StationSimulationWindow* preview = window(id);
        if (!preview || !preview->windowHandle() || behind.contains(id) || !m_behind.contains(id))
            continue;
        if (m_host && m_host->windowHandle() && preview->parentWidget() && preview->parentWidget()->window() == m_host)
            retie(*preview, m_host->windowHandle());
        if (preview->isVisible() && !preview->isMinimized())
            preview->raise();
    }
    m_behind = std::move(behind);
    raiseHostsOwnWindows();
}

void StationSimulationManager::stepBehind(QWidget& preview)
{
    // One not mapped by the window manager yet (just shown) would be taken
    // back before it is framed, and could stay unframed: it steps behind
    // once it shows (see the filter).
    if (preview.isVisible() && !preview.windowHandle()->isExposed())
        return;
    retie(preview, nullptr);
    preview.lower();
}

void StationSimulationManager::retie(QWidget& preview, QWindow* over)
{
    QWindow* handle = preview.windowHandle();
    if (handle->transientParent() == over)
        return;
    handle->setTransientParent(over);
    // The window manager reads whom a window is kept above as it maps the
    // window: a shown one is mapped again, where it is, without taking the
    // keyboard from the helper or the window.
    if (!preview.isVisible() || preview.isMinimized())
        return;
    const bool quiet = preview.testAttribute(Qt::WA_ShowWithoutActivating);
    preview.setAttribute(Qt::WA_ShowWithoutActivating, true);
    const QPoint place = preview.pos();
    preview.hide();
    preview.move(place);
    preview.show();
    preview.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

void StationSimulationManager::raiseHostsOwnWindows()
{
    // The main window's own tool windows and dialogs (a controller's log, a
    // question asked in a box of its own) stay above the previews.
    if (!m_host)
        return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->isMinimized() || qobject_cast<StationSimulationWindow*>(top))
            continue;
        const Qt::WindowType type = top->windowType();
        if (type != Qt::Tool && type != Qt::Dialog)
            continue;
        const QWidget* over = top->parentWidget();
        if (over && over->window() == m_host)
            top->raise();
    }
}

void StationSimulationManager::ensureSimulationPlays()
{
    const PellinState* editor = m_modes.sceneEditorState();
    if (editor && editor->active())
        return;
    if (!m_simulation.isProjectStrategyCurrent())
        m_simulation.switchToProjectStrategy();
    if (m_simulation.state() == SimulationController::State::Paused)
        m_simulation.play();
    else if (m_simulation.state() == SimulationController::State::Stopped)
        startSimulation();
}

std::optional<SessionMemory::Preview> StationSimulationManager::lastPreview(std::uint32_t stationId) const
{
    const auto found = m_kept.find(stationId);
    if (found == m_kept.end())
        return std::nullopt;
    return found->second;
}

std::optional<QPoint> StationSimulationManager::lastPlace(std::uint32_t stationId) const
{
    const std::optional<SessionMemory::Preview> kept = lastPreview(stationId);
    return kept ? kept->place : std::nullopt;
}

std::optional<int> StationSimulationManager::lastPreset(std::uint32_t stationId) const
{
    const std::optional<SessionMemory::Preview> kept = lastPreview(stationId);
    return kept ? kept->preset : std::nullopt;
}

bool StationSimulationManager::eventFilter(QObject* watched, QEvent* event)
{
    // The host's helpers and overlays, and the questions over its helpers.
    if (watched == m_host || isVeil(watched)) {
        if (event->type() == QEvent::ChildPolished)
            watchVeil(qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()));
        if (watched == m_host)
            return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        for (const QPointer<QWidget>& veil : m_veils) {
            if (veil == watched)
                followVeilSoon();
        }
    }
    // Not the size it first shows at: it was placed for that one already
    // (beside the controls, or where the user left it).
    if (event->type() == QEvent::Resize && static_cast<QResizeEvent*>(event)->oldSize().isValid()) {
        for (const auto& [stationId, window] : m_windows)
            if (window == watched)
                stepAside(stationId, *window);
    }
    if (event->type() == QEvent::Expose && (m_behindHost || !m_behind.empty())) {
        for (const auto& [stationId, window] : m_windows)
            if ((m_behindHost || m_behind.contains(stationId)) && window->windowHandle() == watched
                && window->windowHandle()->isExposed())
                stepBehind(*window);
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::WindowActivate) {
        for (const auto& [stationId, window] : m_windows)
            if (window == watched)
                bringToTop(stationId);
    }
    if (event->type() == QEvent::Move || event->type() == QEvent::Close) {
        for (const auto& [stationId, window] : m_windows) {
            if (window == watched && (window->isVisible() || event->type() == QEvent::Close))
                notePreview(stationId, *window, event->type() != QEvent::Close);
        }
    }
    return QObject::eventFilter(watched, event);
}

QRect StationSimulationManager::hostArea(const QWidget& window)
{
    const QWidget* over = window.parentWidget();
    if (!over)
        return {};
    QRect area = over->window()->geometry();
    // A main window larger than its screen must not take the preview off it.
    if (const QScreen* screen = over->screen())
        area = area.intersected(screen->availableGeometry());
    return area;
}

QPoint StationSimulationManager::placeIn(const QWidget& window, const QRect& room)
{
    const QSize size = window.frameGeometry().size();
    return QPoint(std::max(room.left(), room.right() - size.width() - FirstPlaceMargin),
                  std::max(room.top(), std::min(room.top() + 3 * FirstPlaceMargin, room.bottom() - size.height())));
}

void StationSimulationManager::placeBeside(StationSimulationWindow& window)
{
    // The first time, at the right of the window it opens over, below its
    // tool bars: the plan's left part, where a user works, stays in sight.
    const QRect area = hostArea(window);
    if (area.isEmpty())
        return;
    // The window takes its device's size once its layout has run.
    if (QLayout* layout = window.layout())
        layout->activate();
    QPoint place = placeIn(window, area);
    // Nor may it hide the controls the user runs the simulation with: it
    // goes beside them, its device made smaller where it must be.
    const QRect controls = m_hooks.controlsInSight ? m_hooks.controlsInSight() : QRect();
    if (const std::optional<QRect> room =
            roomBeside(window, area, QRect(place, window.frameGeometry().size()), controls)) {
        window.keepWithin(room);
        place = placeIn(window, *room);
    }
    window.move(place);
}

void StationSimulationManager::stepAside(std::uint32_t stationId, StationSimulationWindow& window)
{
    // Reopened where the user left it, it stays there until the user
    // chooses another device or turns it.
    if (const auto left = m_leftThere.find(stationId); left != m_leftThere.end()) {
        if (left->second == window.chosenPreset())
            return;
        m_leftThere.erase(left);
    }
    // A device turned or chosen larger that now lies over the simulation
    // controls goes beside them as an opening one does; one the user put
    // there (a move, not a new size) stays.
    if (m_steppingAside || !m_hooks.controlsInSight || !window.isVisible() || window.isMinimized())
        return;
    const QRect area = hostArea(window);
    if (area.isEmpty())
        return;
    // Where it will lie once brought back onto its screen (a grown window
    // is moved after it has grown).
    QRect lies = window.frameGeometry();
    if (const QScreen* screen = window.screen()) {
        const QRect free = screen->availableGeometry();
        lies.moveRight(std::min(lies.right(), free.right()));
        lies.moveBottom(std::min(lies.bottom(), free.bottom()));
        lies.moveLeft(std::max(lies.left(), free.left()));
        lies.moveTop(std::max(lies.top(), free.top()));
    }
    const std::optional<QRect> room = roomBeside(window, area, lies, m_hooks.controlsInSight());
    if (!room)
        return;
    m_steppingAside = true;
    window.keepWithin(room);
    window.move(placeIn(window, *room));
    m_steppingAside = false;
}

std::optional<QRect> StationSimulationManager::roomBeside(const StationSimulationWindow& window, const QRect& area,
                                                          const QRect& placed, const QRect& controls)
{
    if (!controls.isValid() || !placed.intersects(controls))
        return std::nullopt;
    const int gap = FirstPlaceMargin / 2;
    const QRect rooms[] = {QRect(QPoint(controls.right() + gap, area.top()), area.bottomRight()),
                           QRect(area.topLeft(), QPoint(area.right(), controls.top() - gap)),
                           QRect(area.topLeft(), QPoint(controls.left() - gap, area.bottom())),
                           QRect(QPoint(area.left(), controls.bottom() + gap), area.bottomRight())};
    std::optional<QRect> best;
    qint64 largest = 0;
    for (const QRect& room : rooms) {
        if (room.width() <= 0 || room.height() <= 0)
            continue;
        const QSize outer = window.outerSizeWithin(room.size());
        const qint64 taken = qint64(outer.width()) * outer.height();
        if (outer.width() <= room.width() && outer.height() <= room.height() && taken > largest) {
            largest = taken;
            best = room;
        }
    }
    return best;
}

void StationSimulationManager::raiseAbove(QWindow* focused)
{
    // Behind a veiled main window they stay until the veil goes.
    if (!focused || m_behindHost)
        return;
    bool raised = false;
    for (const std::uint32_t id : m_stacking) {
        StationSimulationWindow* preview = window(id);
        const QWidget* over = preview ? preview->parentWidget() : nullptr;
        if (over && over->window()->windowHandle() == focused && preview->isVisible() && !preview->isMinimized()
            && !m_behind.contains(id)) {
            preview->raise();
            raised = true;
        }
    }
    if (raised && m_host && m_host->windowHandle() == focused)
        raiseHostsOwnWindows();
}

void StationSimulationManager::startSimulation()
{
    if (!m_hooks.liveOutputOn || !m_hooks.liveOutputOn()) {
        m_simulation.startProjectSimulation();
        return;
    }
    if (m_hooks.confirmStart) {
        QPointer<StationSimulationManager> self(this);
        m_hooks.confirmStart([self] {
            if (self)
                self->m_simulation.startProjectSimulation();
        });
    }
}

StationSimulationWindow* StationSimulationManager::window(std::uint32_t stationId) const
{
    const auto found = m_windows.find(stationId);
    return found == m_windows.end() ? nullptr : found->second;
}

void StationSimulationManager::closeAllWindows()
{
    // Taken out first: closing may destroy a window, whose entry would go.
    const auto windows = std::exchange(m_windows, {});
    for (const auto& [stationId, window] : windows) {
        disconnect(window, &QObject::destroyed, this, nullptr);
        window->close();
        window->deleteLater();
    }
    m_pending = 0;
    m_marked.reset();
    m_stacking.clear();
    m_leftThere.clear();
    m_heldOverrides.clear();
    m_behindHost = false;
    m_behind.clear();
    // The windows close with their project: the next project's stations
    // take the same numbers, and are not shown on these devices or places
    // (the session memory has them for this project's next opening).
    m_kept.clear();
}

QList<StationSimulationWindow::SceneEntry> StationSimulationManager::scenesOfStation(std::uint32_t stationId)
{
    QList<StationSimulationWindow::SceneEntry> scenes;
    const auto station = Archive::findObject<Station>(Archive::ObjectId(stationId), 0);
    if (!station)
        return scenes;
    const std::uint32_t top = station->getSpaceLocation().spaceId;
    auto all = Archive::ObjectIterator<Scene>::begin(0);
    while (all.next()) {
        const std::uint32_t space = all->getLocation().spaceId;
        if (space == NoSpace || (top != NoSpace && !isAtOrBelow(space, top)))
            continue;
        const auto id = std::uint32_t(all.getObjectId());
        scenes.append({id, all->getUserNumber(), TextUtils::sceneName(id), space});
    }
    return scenes;
}

void StationSimulationManager::onSceneArrayChanged()
{
    for (const auto& [stationId, window] : m_windows)
        window->setScenes(scenesOfStation(stationId));
    // The schedule page names each event by its scene, or says it is gone.
    m_pending |= ScheduleChanged;
}

void StationSimulationManager::markScheduleChanged()
{
    m_pending |= ScheduleChanged;
}

void StationSimulationManager::markSpacesChanged()
{
    m_pending |= SpacesChanged;
}

void StationSimulationManager::markTagsChanged()
{
    m_pending |= TagsChanged;
}

void StationSimulationManager::markGroupsChanged()
{
    m_pending |= GroupsChanged;
}

void StationSimulationManager::onStationArrayChanged(const Archive::ArrayChange<Station>& changes)
{
    for (const auto& [before, after] : changes.modified) {
        const auto id = std::size_t(after->getObjectId());
        if (turnWindow(std::uint32_t(id), *before, *after))
            continue;
        if (id < m_marked.size())
            m_marked.set(id);
    }
    for (const auto& station : changes.removed) {
        // A station added later under the same number is another one.
        forgetPreview(std::uint32_t(station->getObjectId()));
        if (StationSimulationWindow* open = window(std::uint32_t(station->getObjectId()))) {
            open->close();
            open->deleteLater();
        }
    }
}

bool StationSimulationManager::turnWindow(std::uint32_t stationId, const Station& before, const Station& after)
{
    StationSimulationWindow* open = window(stationId);
    const auto* was = dynamic_cast<const TouchStation*>(&before);
    const auto* now = dynamic_cast<const TouchStation*>(&after);
    if (!open || !was || !now || was->getSimulationOrientation() == now->getSimulationOrientation())
        return false;
    m_leftThere.erase(stationId);
    return open->followOrientation(now->getSimulationOrientation());
}

void StationSimulationManager::applyPendingChanges()
{
    Pellin::Bitvector reloaded(StationCapacity);
    for (const auto& [stationId, window] : m_windows) {
        const bool marked = stationId < m_marked.size() && m_marked.test(stationId);
        if ((m_pending & (SpacesChanged | GroupsChanged)) || marked)
            window->reloadProject();
        // A reload of its own station already carries the tag data.
        if (marked)
            reloaded.set(stationId);
    }
    const auto wasReloaded = [&reloaded](std::uint32_t stationId) {
        return stationId < reloaded.size() && reloaded.test(stationId);
    };
    const bool allReloaded = (m_pending & (SpacesChanged | GroupsChanged)) != 0;
    if (m_pending & TagsChanged) {
        for (const auto& [stationId, window] : m_windows) {
            if (!wasReloaded(stationId))
                window->refreshTagData();
        }
    }
    // A reload reads the schedule anew as well.
    if ((m_pending & ScheduleChanged) && !allReloaded) {
        for (const auto& [stationId, window] : m_windows) {
            if (!wasReloaded(stationId))
                window->refreshSchedule();
        }
    }
    m_pending = 0;
    m_marked.reset();
}

template <class Emit>
void StationSimulationManager::toEveryWindow(Emit&& send)
{
    for (const auto& [stationId, window] : m_windows)
        send(window->comms());
}

void StationSimulationManager::takePlaybackEvent(const QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type == PlaybackAPI::SpaceOverrideChangeEvent::type()) {
        const auto& overrides = static_cast<const PlaybackAPI::SpaceOverrideChangeEvent&>(event).getOverrides();
        keepOverrides(overrides);
        forwardOverrides(overrides);
    } else if (type == PlaybackAPI::SpaceStatesChangeEvent::type()) {
        for (const auto& change : static_cast<const PlaybackAPI::SpaceStatesChangeEvent&>(event).getChanges()) {
            for (const auto& [stationId, window] : m_windows)
                window->takeSceneState(change.space, change.scene, change.state);
        }
    } else if (type == PlaybackAPI::ActiveTagsChangeEvent::type()) {
        const auto& active = static_cast<const PlaybackAPI::ActiveTagsChangeEvent&>(event).getActive();
        for (auto tag = active.find_first(); tag != active.npos; tag = active.find_next(tag))
            toEveryWindow([tag](Touch::AbstractCommsInterface& comms) { emit comms.tagActivated(Touch::TagId(tag)); });
    } else if (type == PlaybackAPI::GroupFaderChangeEvent::type()) {
        const auto& faders = static_cast<const PlaybackAPI::GroupFaderChangeEvent&>(event);
        const auto& changed = faders.getChanged();
        for (auto space = changed.find_first(); space != changed.npos; space = changed.find_next(space)) {
            if (space >= faders.getLevels().size())
                break;
            const double level = faders.getLevels()[space] / 65535.0;
            toEveryWindow([space, level](Touch::AbstractCommsInterface& comms) {
                emit comms.spaceIntensityMasterChanged(Touch::SpaceId(space), level);
            });
        }
    } else if (type == PlaybackAPI::ScheduleSuppressedChangeEvent::type()) {
        const bool suppressed = static_cast<const PlaybackAPI::ScheduleSuppressedChangeEvent&>(event).isSuppressed();
        toEveryWindow([suppressed](Touch::AbstractCommsInterface& comms) {
            emit comms.scheduleSuppressedChanged(suppressed);
        });
    }
}

void StationSimulationManager::keepOverrides(const HeldOverrides& overrides)
{
    const PellinState* simulating = m_modes.projectSimulationActiveState();
    if (!simulating || !simulating->active())
        return;
    for (const auto& [key, values] : overrides)
        m_heldOverrides[key] = values;
}

void StationSimulationManager::forgetOverridesOf(std::uint32_t spaceId)
{
    std::erase_if(m_heldOverrides, [spaceId](const auto& entry) {
        const std::uint32_t id = entry.first & 0x1FFFFFFFu;
        if (!(entry.first & 0x80000000u))
            return id == spaceId;
        const auto group = Archive::findObject<Group>(Archive::ObjectId(id));
        return !group || std::uint32_t(group->getSpaceId()) == spaceId;
    });
}

void StationSimulationManager::tellHeldOverrides(StationSimulationWindow& window)
{
    const PellinState* simulating = m_modes.projectSimulationActiveState();
    if (!simulating || !simulating->active()) {
        m_heldOverrides.clear();
        return;
    }
    forwardOverrides(m_heldOverrides, &window);
}

void StationSimulationManager::forwardOverrides(const HeldOverrides& overrides, StationSimulationWindow* only)
{
    // Target: bits 29-30 the kind (0 every element, 1 intensity, 2 colour,
    // 3 colour temperature), the sign bit a group rather than a space, the
    // low 29 bits the id. Values are 16.16 fractions of 1, -1 where the
    // override leaves the component. An override of every element that
    // sets the intensity alone is a panel's intensity override; one that
    // sets more (a script's) is none of the panel's overrides.
    constexpr double Unit = 1.0 / 65536.0;
    constexpr std::int32_t Leave = -1;
    for (const auto& [key, values] : overrides) {
        int kind = int((key >> 29) & 3u);
        const bool intensityAlone =
            values[1] == Leave && values[2] == Leave && values[3] == Leave && values[4] == Leave;
        if (kind == 0 && intensityAlone)
            kind = 1;
        const bool group = (key & 0x80000000u) != 0;
        const std::uint32_t id = key & 0x1FFFFFFFu;
        // A temperature override that leaves the intensity shows none.
        const double intensity = values[0] == Leave ? -1.0 : std::uint32_t(values[0]) * Unit;
        const QColor colour = QColor::fromRgbF(float(std::uint32_t(values[1]) * Unit), float(std::uint32_t(values[2]) * Unit),
                                               float(std::uint32_t(values[3]) * Unit), 1.0f);
        // A word the override leaves is none on the panel ("-"), never a
        // value read from its all-ones pattern.
        const double temperature = values[4] == Leave ? -1.0 : std::uint32_t(values[4]) * Unit;
        const auto send = [&](Touch::AbstractCommsInterface& comms) {
            switch (kind) {
            case 1:
                if (group)
                    emit comms.groupIntensityOverrideChanged(id, intensity);
                else
                    emit comms.spaceIntensityOverrideChanged(id, intensity);
                break;
            case 2:
                if (group)
                    emit comms.groupColourOverrideChanged(id, colour, intensity);
                else
                    emit comms.spaceColourOverrideChanged(id, colour, intensity);
                break;
            case 3:
                if (group)
                    emit comms.groupColourTemperatureOverrideChanged(id, intensity, temperature);
                else
                    emit comms.spaceColourTemperatureOverrideChanged(id, intensity, temperature);
                break;
            default:
                break;
            }
        };
        if (only)
            send(only->comms());
        else
            toEveryWindow(send);
    }
}
