/*
 * Stands between a touch panel and the playback engine: the panel's requests go to the engine
 * through a set of callbacks, and what the engine plays comes back as signals. Requests for
 * scenes, overrides and masters first pass lightingActs(), which refuses them with a notice unless
 * the simulation is active; tags, schedule suppression and schedule queries act at any time.
 * Entering the simulation state pushes scene states and masters to the panel, and leaving it
 * resets them. Schedule queries are worked out from the project's events on each call, with their
 * signals emitted before the call returns.
 */
#include "appengine/simulation/simulated_station_comms_interface.h"

#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/modes/scene_editor_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/typed_access.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/group.h"
#include "model/core/scheduling_event.h"
#include "model/core/space.h"
#include "model/programming/scene.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/util/extent_resolution.h"
#include "scheduling/util/occurrence_expansion.h"
#include "touch/event_instance_details.h"
#include "touch/fixture_container.h"
#include "touch/event_series_details.h"

#include <QDateTime>
#include <QState>
#include <QTimeZone>

#include <algorithm>
#include <utility>

namespace {

// Stands in the scene half of a space's state when the space runs no scene.
constexpr std::uint32_t NoScene = 0xFFFFFFFFu;
// The low 29 bits of an override target hold the id; the three above them hold the kind and the
// group mark.
constexpr std::uint32_t IdMask = 0x1FFFFFFFu;
// These names do not match the panel's states one to one: OverriddenFlag is shown as Modified,
// HeldFlag as Overridden.
constexpr std::uint16_t OverriddenFlag = 0x0001;
constexpr std::uint16_t HeldFlag = 0x0100;

// A code outside 1 to 3 shows as Inactive.
Touch::SceneState sceneStateOf(std::uint8_t code)
{
    switch (code) {
    case 1: return Touch::SceneState::Active;
    case 2: return Touch::SceneState::Modified;
    case 3: return Touch::SceneState::Overridden;
    default: return Touch::SceneState::Inactive;
    }
}

// Given UTC explicitly, so that the date taken from it does not depend on the computer's time
// zone.
QDateTime utcFromSeconds(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

} // namespace

// The callbacks hold a plain pointer to the engine and do not own it: the engine has to outlive
// this link and its copies.
SimulatedStationCommsInterface::EngineLink SimulatedStationCommsInterface::EngineLink::of(PlaybackEngine& engine)
{
    PlaybackEngine* e = &engine;
    EngineLink link;
    // A panel's override shows on the plan at once, not a pass or two later.
    link.setOverride = [e](std::uint32_t target, const OverrideParams& values) {
        PlaybackAPI::setOverride(*e, target, values);
        PlaybackAPI::waitForRefresh(*e);
    };
    link.clearSpaceOverride = [e](std::uint32_t spaceId, std::int32_t fade) {
        PlaybackAPI::clearSpaceOverride(*e, spaceId, fade);
        PlaybackAPI::waitForRefresh(*e);
    };
    // So is a scene the panel starts: queued alone it would wait for the
    // engine's next pass, and its look for the tick after that.
    link.startScene = [e](std::uint32_t sceneId) { PlaybackAPI::startSceneShownAtOnce(*e, sceneId); };
    link.setMasterLevel = [e](std::uint32_t key, std::int32_t level) {
        PlaybackAPI::setMasterLevel(*e, key, PlaybackAPI::getEngineTime(*e), level, 0, 0);
    };
    link.masterLevel = [e](std::uint32_t key) { return PlaybackAPI::getMasterLevel(*e, key); };
    // Two results come back: the return value carries the scene id in its upper 32 bits, and flags
    // is filled in by reference.
    link.spaceSceneState = [e](std::uint32_t spaceId, std::uint16_t& flags) {
        return PlaybackAPI::getSpaceSceneState(*e, spaceId, flags);
    };
    link.activateTag = [e](std::uint32_t tagId) { PlaybackAPI::activateTag(*e, tagId, PlaybackAPI::getEngineTime(*e)); };
    link.activeTags = [e] { return PlaybackAPI::getActiveTags(*e); };
    link.scheduleSuppressed = [e] { return PlaybackAPI::isScheduleSuppressed(*e); };
    link.setScheduleSuppressed = [e](bool suppressed) { PlaybackAPI::setScheduleSuppressed(*e, suppressed); };
    return link;
}

// Either mode state may be null. Without the simulation state nothing ever counts as running, so
// lighting requests are refused.
SimulatedStationCommsInterface::SimulatedStationCommsInterface(VeskoStateMachine& modes, EngineLink engine,
                                                               QObject* parent)
    : Touch::AbstractCommsInterface(parent)
    , m_engine(std::move(engine))
    , m_simulation(modes.projectSimulationActiveState())
    , m_sceneEditor(modes.sceneEditorState())
    , m_calculator(std::make_unique<AstronomicalEventCalculator>())
{
    configureAstronomicalCalculator(*m_calculator);
    if (m_simulation) {
        // Slots run in the order they are connected: the panel gets its state first, then the old
        // notice is cleared. On leaving, the reset likewise comes before the text that explains
        // it.
        connect(m_simulation, &QState::entered, this, &SimulatedStationCommsInterface::pushState);
        connect(m_simulation, &QState::entered, this, [this] { tell(QString()); });
        connect(m_simulation, &QState::exited, this, &SimulatedStationCommsInterface::resetState);
        // The panel's clock leaves the simulated time it showed: the window
        // says why, rather than leaving a time that no longer moves unexplained.
        connect(m_simulation, &QState::exited, this, [this] { tell(endedText()); });
    }
    // The editor has interrupted the simulation by the time it is entered.
    if (m_sceneEditor) {
        // Leaving the simulation has just told the ended text; where the simulation is only
        // waiting, this replaces it with the text that says so.
        connect(m_sceneEditor, &QState::entered, this, [this] {
            if (simulationWaits())
                tell(waitingText());
        });
        connect(m_sceneEditor, &QState::exited, this, [this] { tell(QString()); });
    }
}

SimulatedStationCommsInterface::~SimulatedStationCommsInterface() = default;

// Conversions.

std::int32_t SimulatedStationCommsInterface::toFixed(double fraction)
{
    // Gives a fixed-point value in which 65536 is full. Values outside 0 to 1 are clamped, so a
    // temperature of 2700 becomes full.
    const double clamped = std::clamp(fraction, 0.0, 1.0); // NaN compares false: 0 below
    const auto level = std::uint32_t(clamped >= 0.0 ? clamped * 65535.0 : 0.0);
    // Rescales the 16-bit level with rounding, so that 65535 reaches exactly 65536. The largest
    // sum, 65535 * 65536 + 32767, still fits 32 unsigned bits; a signed type would overflow. A
    // fraction of 0.5 is cut to level 32767 and stays 32767 here.
    return std::int32_t((level * 65536u + 32767u) / 65535u);
}

std::int32_t SimulatedStationCommsInterface::componentToFixed(int component)
{
    const auto c = std::uint32_t(std::clamp(component, 0, 255));
    // Adding half the divisor rounds to the nearest value: 255 gives 65536 and 128 gives 32897.
    return std::int32_t((c * 65536u + 127u) / 255u);
}

std::uint32_t SimulatedStationCommsInterface::masterKey(std::uint32_t spaceId)
{
    // Space 5 gives 0x0503. Setting a master and reading it back both build the key here, so they
    // address the same one.
    return ((spaceId & 0xFFu) << 8) | 3u;
}

std::int32_t SimulatedStationCommsInterface::masterLevel(double fraction)
{
    // NaN compares false: 0.
    const double clamped = fraction > 0.0 ? std::min(fraction, 1.0) : 0.0;
    // Scaled in one step and cut down, unlike toFixed(): 0.5 gives 32768 here and 32767 there.
    return std::int32_t(clamped * 65536.0);
}

// Bit 31 marks a group, bits 29 and 30 hold the kind and the rest the id. A kind of value 1 on
// group 5 gives 0xA0000005. A kind above 3 would spill into the group bit.
std::uint32_t SimulatedStationCommsInterface::overrideTarget(OverrideKind kind, bool group, std::uint32_t id)
{
    return (group ? 0x80000000u : 0u) | (std::uint32_t(kind) << 29) | (id & IdMask);
}

OverrideParams SimulatedStationCommsInterface::overrideValues(OverrideKind kind, double intensity,
                                                              const QColor& colour, double temperature)
{
    OverrideParams values;
    // A temperature pressed with no intensity of the panel's own leaves the
    // fixtures' intensity as the scene has it.
    const bool keep = kind == OverrideKind::ColourTemperature && intensity == Touch::FixtureContainer::KeepIntensity;
    // Leave is a value of its own, not a level: passing KeepIntensity through toFixed() would
    // clamp it into a real intensity.
    values.intensity = keep ? OverrideParams::Leave : toFixed(intensity);
    // Only the fields of the requested kind are filled; the others keep the defaults of
    // OverrideParams.
    if (kind == OverrideKind::Colour) {
        const QColor rgb = colour.toRgb();
        values.red = componentToFixed(rgb.red());
        values.green = componentToFixed(rgb.green());
        values.blue = componentToFixed(rgb.blue());
    } else if (kind == OverrideKind::ColourTemperature) {
        values.colourTemperature = toFixed(temperature);
    }
    values.fade = 0;
    values.crossfadePath = 0;
    return values;
}

bool SimulatedStationCommsInterface::simulationRunning() const
{
    return m_simulation && m_simulation->active();
}

// Lighting requests.

void SimulatedStationCommsInterface::tell(const QString& text) const
{
    // The notice callback is optional. An empty text clears what was told before.
    if (m_notice)
        m_notice(text);
}

QString SimulatedStationCommsInterface::endedText()
{
    return tr("The project simulation has ended: the panel shows the site's own time again, and its scenes and "
              "overrides act once the simulation plays. Press Play to start it.");
}

QString SimulatedStationCommsInterface::waitingText()
{
    return tr("The project simulation waits while the scene editor is open: the panel's scenes and overrides act "
              "again when the editor closes, and the simulation then plays on with what it played.");
}

// More than a query: when it answers false it has already told the user why, so callers simply
// return. When it answers true it leaves an earlier notice standing.
bool SimulatedStationCommsInterface::lightingActs()
{
    if (simulationRunning())
        return true;
    // Waiting has to be tested before the stopped text is told, because the simulation is not
    // active in either case and the advice to press Play would be wrong here.
    if (simulationWaits()) {
        tell(waitingText());
        return false;
    }
    tell(tr("The project simulation is stopped: the panel's scenes and overrides act once it plays. "
            "Press Play to start it."));
    return false;
}

// Finds the space an override falls in, and tells the user when there is none. The id is masked as
// in overrideTarget(), so both speak of the same object.
std::optional<std::uint32_t> SimulatedStationCommsInterface::overriddenSpace(bool group, std::uint32_t id) const
{
    if (!group) {
        if (Archive::findObject<Space>(Archive::ObjectId(id & IdMask)))
            return id & IdMask;
        tell(tr("The space this page controls no longer exists in the project: its overrides cannot act."));
        return std::nullopt;
    }
    const auto found = Archive::findObject<Group>(Archive::ObjectId(id & IdMask));
    // A missing group and one that is no space group both give -1. The space is then looked up as
    // well, since a group's space id alone does not prove that the space exists.
    const std::int32_t space = found && found->isSpaceGroup() ? found->getSpaceId() : -1;
    if (space >= 0 && Archive::findObject<Space>(Archive::ObjectId(space)))
        return std::uint32_t(space);
    tell(tr("The group this page controls no longer exists in a space of the project: its overrides cannot act."));
    return std::nullopt;
}

// The common path of all group and space overrides. A negative intensity releases, anything else
// sets.
void SimulatedStationCommsInterface::sendOverride(OverrideKind kind, bool group, std::uint32_t id, double intensity,
                                                  const QColor& colour, double temperature)
{
    if (!lightingActs())
        return;
    // No intensity: the panel's Release. The engine keeps one override per
    // space; letting it go shows the space's scene or timeline again, and
    // the panel forgets what it showed of the space's overrides, since the
    // engine reports no scene change for a space that runs none.
    const bool keep = kind == OverrideKind::ColourTemperature && intensity == Touch::FixtureContainer::KeepIntensity;
    // KeepIntensity means keeping only together with a colour temperature; with the other kinds it
    // gets no special treatment.
    if (intensity < 0.0 && !keep) {
        // Releasing a group lets go of the override of its whole space. If no space is found,
        // nothing is cleared and the panel is not told to forget anything.
        if (const std::optional<std::uint32_t> space = overriddenSpace(group, id)) {
            if (m_engine.clearSpaceOverride)
                m_engine.clearSpaceOverride(*space, 0);
            emit spaceOverridesInvalidated(*space);
        }
        return;
    }
    // The engine passes over a target that is gone; the window says so.
    if (m_engine.setOverride)
        m_engine.setOverride(overrideTarget(kind, group, id), overrideValues(kind, intensity, colour, temperature));
    // Called for its notice alone; the result is not needed, as the request has already gone to
    // the engine.
    overriddenSpace(group, id);
}

void SimulatedStationCommsInterface::activateScene(Touch::SceneId sceneId)
{
    // lightingActs() comes first so that the user hears why nothing happens even when no engine
    // callback is set.
    if (lightingActs() && m_engine.startScene)
        m_engine.startScene(sceneId);
}

// An intensity override dims every fixture of its space or group, colour
// mixing ones included (the intensity-only class would leave them at the
// scene's level); it sets the intensity alone and leaves the colours.
void SimulatedStationCommsInterface::setGroupIntensityOverride(Touch::GroupId groupId, double intensity)
{
    sendOverride(OverrideKind::AllElements, true, groupId, intensity, QColor(), 0.0);
}

void SimulatedStationCommsInterface::setGroupColourOverride(Touch::GroupId groupId, double intensity,
                                                            const QColor& colour)
{
    sendOverride(OverrideKind::Colour, true, groupId, intensity, colour, 0.0);
}

void SimulatedStationCommsInterface::setGroupColourTemperatureOverride(Touch::GroupId groupId, double intensity,
                                                                       double temperature)
{
    // Told before sending, so that a notice about a missing space or group replaces this one. A
    // send that succeeds tells nothing and leaves it standing.
    tellTemperatureOutside(intensity, temperature);
    sendOverride(OverrideKind::ColourTemperature, true, groupId, intensity, QColor(), temperature);
}

// A release carries no temperature to judge. lightingActs() is asked last because it may speak
// itself: a temperature within range then goes through silently. NaN fails both comparisons and is
// told as outside too.
void SimulatedStationCommsInterface::tellTemperatureOutside(double intensity, double temperature)
{
    // A theme that writes kelvin, or past either end, is clamped to the
    // fixtures' range as a controller clamps it, and the window says so.
    if (intensity == Touch::FixtureContainer::ReleaseIntensity || (temperature >= 0.0 && temperature <= 1.0)
        || !lightingActs())
        return;
    tell(tr("The panel asked for a colour temperature of %1, outside the fixtures' range (0 warmest to 1 coolest): "
            "the fixtures show the nearest end of their range.")
             .arg(temperature));
}

void SimulatedStationCommsInterface::setSpaceIntensityOverride(Touch::SpaceId spaceId, double intensity)
{
    // The same kind as for groups, with the id now naming the space itself.
    sendOverride(OverrideKind::AllElements, false, spaceId, intensity, QColor(), 0.0);
}

void SimulatedStationCommsInterface::setSpaceColourOverride(Touch::SpaceId spaceId, double intensity,
                                                            const QColor& colour)
{
    sendOverride(OverrideKind::Colour, false, spaceId, intensity, colour, 0.0);
}

void SimulatedStationCommsInterface::setSpaceColourTemperatureOverride(Touch::SpaceId spaceId, double intensity,
                                                                       double temperature)
{
    tellTemperatureOutside(intensity, temperature);
    sendOverride(OverrideKind::ColourTemperature, false, spaceId, intensity, QColor(), temperature);
}

void SimulatedStationCommsInterface::setSpaceIntensityMaster(Touch::SpaceId spaceId, double level)
{
    if (!lightingActs() || !m_engine.setMasterLevel)
        return;
    // A master is no override: nothing of the space's overrides is invalidated, and a space that
    // is gone raises no notice here.
    m_engine.setMasterLevel(masterKey(spaceId), masterLevel(level));
}

// Requests that act at any time.

void SimulatedStationCommsInterface::activateTag(Touch::TagId tagId)
{
    if (m_engine.activateTag)
        m_engine.activateTag(tagId);
}

void SimulatedStationCommsInterface::setScheduleSuppressed(bool suppressed)
{
    if (m_engine.setScheduleSuppressed)
        m_engine.setScheduleSuppressed(suppressed);
}

void SimulatedStationCommsInterface::announceActiveTags()
{
    if (!m_engine.activeTags)
        return;
    // One signal per tag that is set. Tags that are not active are not mentioned, so this cannot
    // turn one off on the panel.
    const Pellin::Bitvector active = m_engine.activeTags();
    for (auto tag = active.find_first(); tag != Pellin::Bitvector::npos; tag = active.find_next(tag))
        emit tagActivated(Touch::TagId(tag));
}

void SimulatedStationCommsInterface::requestState()
{
    // Tags are announced whether or not the simulation runs. stateSent follows only when a state
    // was really pushed, so a panel asking while the simulation is stopped does not get it.
    announceActiveTags();
    if (!simulationRunning())
        return;
    pushState();
    emit stateSent();
}

// Scene states.

void SimulatedStationCommsInterface::sendSceneState(std::uint32_t spaceId, bool invalidate)
{
    if (!m_engine.spaceSceneState)
        return;
    std::uint16_t flags = 0;
    // The scene id is the upper half of the result: 0x0000000700000000 means scene 7.
    const auto scene = std::uint32_t(m_engine.spaceSceneState(spaceId, flags) >> 32);
    if (scene == NoScene)
        return;
    // HeldFlag wins when both flags are set. Code 1 is left for a scene with neither.
    const std::uint8_t code = (flags & HeldFlag) ? 3 : (flags & OverriddenFlag) ? 2 : 1;
    emit sceneStateChanged(scene, sceneStateOf(code));
    // Code 1 means no override flag is set, so the panel may drop the override values it still
    // shows, provided the caller wants that.
    if (code == 1 && invalidate)
        emit spaceOverridesInvalidated(spaceId);
}

// Brings a panel fully up to date: for each space its scene state and master, then the schedule
// suppression. A space without a scene sends no scene state, but its master is still sent.
void SimulatedStationCommsInterface::pushState()
{
    auto spaces = Archive::ObjectIterator<Space>::begin();
    while (spaces.next()) {
        const auto spaceId = std::uint32_t(spaces.getObjectId());
        sendSceneState(spaceId, true);
        // The engine reports masters in percent though it takes them in 65536ths: 40 is sent on as
        // 0.4. Without the callback the master counts as full.
        const std::int32_t percent = m_engine.masterLevel ? m_engine.masterLevel(masterKey(spaceId)) : 100;
        emit spaceIntensityMasterChanged(spaceId, percent / 100.0);
    }
    if (m_engine.scheduleSuppressed)
        emit scheduleSuppressedChanged(m_engine.scheduleSuppressed());
}

// Works through signals alone and changes nothing in the engine. Each scene of the project is
// reported inactive, not just those that ran, so nothing needs to remember which the panel showed.
void SimulatedStationCommsInterface::resetState()
{
    auto scenes = Archive::ObjectIterator<Scene>::begin();
    while (scenes.next())
        emit sceneStateChanged(std::uint32_t(scenes.getObjectId()), Touch::SceneState::Inactive);
    auto spaces = Archive::ObjectIterator<Space>::begin();
    while (spaces.next())
        emit spaceIntensityMasterChanged(std::uint32_t(spaces.getObjectId()), 1.0);
}

void SimulatedStationCommsInterface::resendSceneStates()
{
    auto spaces = Archive::ObjectIterator<Space>::begin();
    // Passing false keeps the panel's override values: this only repeats scene states. It does not
    // check whether the simulation runs.
    while (spaces.next())
        sendSceneState(std::uint32_t(spaces.getObjectId()), false);
}

// Takes a change for one space using the same codes as sendSceneState(). Changes that arrive while
// the simulation is not active are dropped, so they cannot undo resetState().
void SimulatedStationCommsInterface::takeSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t state)
{
    if (!simulationRunning() || sceneId < 0)
        return;
    const Touch::SceneState shown = state <= 3 ? sceneStateOf(state) : Touch::SceneState::Inactive;
    emit sceneStateChanged(std::uint32_t(sceneId), shown);
    // Only a plainly active scene clears the override display; modified and overridden ones still
    // have something to show.
    if (state == 1)
        emit spaceOverridesInvalidated(spaceId);
}

// Schedule.

bool SimulatedStationCommsInterface::requestEventInstanceData(Touch::TimeSinceEpoch rangeStart,
                                                              Touch::TimeSinceEpoch rangeEnd)
{
    const std::int64_t from = rangeStart;
    // Limits how long a range is expanded. Close to the largest 64-bit value the sum would
    // overflow, so there the requested end is taken as it is.
    const std::int64_t to = from > INT64_MAX - MaxScheduleSpanSeconds ? rangeEnd
                                                                       : std::min(rangeEnd, from + MaxScheduleSpanSeconds);
    Touch::EventInstanceDataContainer found;
    // An unreadable bound would leave the expansion open: nothing is listed.
    const QDate first = utcFromSeconds(from).date().addDays(-1);
    const QDate last = utcFromSeconds(to).date();
    // The dates only narrow the search, starting one day early; the resolved start below decides
    // what is listed. An empty or reversed range lists nothing.
    if (to > from && first.isValid() && last.isValid()) {
        auto events = Archive::ObjectIterator<Vesko::SchedulingEvent>::begin();
        while (events.next() && found.size() < MaxScheduleOccurrences) {
            const Vesko::SchedulingEvent& series = *events.operator->();
            // A one-off event's only occurrence is its start, which the
            // repeats between the dates do not list.
            for (const QDate& date : Scheduling::occurrenceDates(series, *m_calculator, first, last, false)) {
                const Scheduling::Extent extent = series.getInstanceExtent(date);
                const QDateTime start = Scheduling::resolveStart(extent, *m_calculator);
                // The range is half open: a start at from is listed, one at to is not, so
                // adjoining ranges never list the same start twice. An occurrence that began
                // earlier and still runs is left out, as is one whose start cannot be resolved.
                if (!start.isValid() || start.toSecsSinceEpoch() < from || start.toSecsSinceEpoch() >= to)
                    continue;
                found.push_back({start.toSecsSinceEpoch(), Scheduling::getExtentSeconds(extent, *m_calculator),
                                 std::int32_t(events.getObjectId())});
                // Ends this series; the condition of the outer loop then ends the search. The
                // limit is reached in the order the events are stored, before sorting, so what is
                // kept need not be the earliest.
                if (found.size() >= MaxScheduleOccurrences)
                    break;
            }
        }
    }
    // The occurrences were gathered series by series and have to be merged into one order.
    std::sort(found.begin(), found.end());
    // Emitted even when nothing was found, so that the panel gets an answer to each request, with
    // the data ahead of the finishing signal.
    emit commsSignals().eventInstanceDataReceived(found);
    emit commsSignals().finishedReceivingEventData();
    return true;
}

bool SimulatedStationCommsInterface::emitInstanceDetails(int eventId, const QDate& date)
{
    // Stays null for a negative id, which is then handled like an event that does not exist.
    Archive::ConstObjectPtr<Vesko::SchedulingEvent> event;
    if (eventId >= 0)
        event = Archive::findObject<Vesko::SchedulingEvent>(Archive::ObjectId(eventId));
    // An unknown event or an unreadable date gives an empty occurrence, so the one test of the
    // extent below covers these cases.
    const Scheduling::EventOccurrence occurrence =
        event && date.isValid() ? event->getInstance(date) : Scheduling::EventOccurrence();
    if (occurrence.extent.isNull()) {
        emit commsSignals().invalidEventRequested();
        return false;
    }
    emit commsSignals().eventInstanceDetailsReceived({eventId, occurrence.extent, date});
    return true;
}

// An unknown event is reported by the return value alone, without the invalid-event signal that an
// instance request sends.
bool SimulatedStationCommsInterface::requestEventSeriesDetails(int eventId, const QDate& instanceDate)
{
    if (eventId < 0)
        return false;
    const auto event = Archive::findObject<Vesko::SchedulingEvent>(Archive::ObjectId(eventId));
    if (!event)
        return false;
    Touch::EventSeriesDetails details;
    details.eventId = eventId;
    // The extent is that of the series' first occurrence, whichever date was asked for; the extent
    // for that date comes with the instance details.
    details.extent = event->getFirstExtent();
    details.series.rule = event->getRule();
    details.series.end = event->getRecurrenceEnd();
    details.series.dateRanges = event->getExclusions();
    emit commsSignals().eventSeriesDetailsReceived(details);
    // A null date asks for the series alone.
    if (instanceDate.isValid())
        emitInstanceDetails(eventId, instanceDate);
    // True says that the series was sent. The result for the date is not passed on: a date without
    // an occurrence shows only through the signal emitted for it.
    return true;
}

bool SimulatedStationCommsInterface::requestEventInstanceDetails(int eventId, const QDate& instanceDate)
{
    return emitInstanceDetails(eventId, instanceDate);
}
