#pragma once

// The link of a station preview window to the desktop's project: what the
// simulated panel asks is carried out on the playback engine, and the
// station simulation manager pushes the engine's news through its signals.
// Lighting requests (scenes, overrides, intensity masters) act only while the
// project simulation runs; tags, schedule suppression and schedule queries
// act at any time. The schedule can be browsed, never edited. An override
// request without an intensity (below 0, the panel's Release) lets go of the
// space's override, so the space shows its scene or timeline again, and the
// panel forgets the space's overrides. A request that cannot act (the
// simulation stopped, its space or group gone) is told to the window in words,
// as is the end of the simulation, which leaves the panel on the site's time.

#include "pellin_core/id_set.h"
#include "playback/playback_base.h"
#include "touch/abstract_comms_interface.h"
#include "touch/schedule_comms_interface.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class AstronomicalEventCalculator;
class PlaybackEngine;
class QState;
class VeskoStateMachine;

class SimulatedStationCommsInterface : public Touch::AbstractCommsInterface, public Touch::ScheduleCommsInterface
{
    Q_OBJECT

public:
    // What the panel needs of the playback engine; `of` binds them to one.
    struct EngineLink
    {
        std::function<void(std::uint32_t target, const OverrideParams& values)> setOverride;
        // Fade in hundredths of a second.
        std::function<void(std::uint32_t spaceId, std::int32_t fade)> clearSpaceOverride;
        std::function<void(std::uint32_t sceneId)> startScene;
        // Level 0 to 0x10000.
        std::function<void(std::uint32_t key, std::int32_t level)> setMasterLevel;
        // Whole percent, 100 when none is set.
        std::function<std::int32_t(std::uint32_t key)> masterLevel;
        // The current scene in the high 32 bits (0xffffffff none); the flags.
        std::function<std::uint64_t(std::uint32_t spaceId, std::uint16_t& flags)> spaceSceneState;
        std::function<void(std::uint32_t tagId)> activateTag;
        std::function<Pellin::Bitvector()> activeTags;
        std::function<bool()> scheduleSuppressed;
        std::function<void(bool suppressed)> setScheduleSuppressed;

        static EngineLink of(PlaybackEngine& engine);
    };
    // The engine's element classes of an override: every element, the
    // intensity-only ones, the colour ones, the colour-temperature ones.
    enum class OverrideKind : std::uint32_t { AllElements = 0, Intensity = 1, Colour = 2, ColourTemperature = 3 };

    // A schedule request never expands more than this span or lists more
    // than this many occurrences: a theme's range is outside input.
    static constexpr std::int64_t MaxScheduleSpanSeconds = 400LL * 24 * 3600;
    static constexpr std::size_t MaxScheduleOccurrences = 5000;

    SimulatedStationCommsInterface(VeskoStateMachine& modes, EngineLink engine, QObject* parent = nullptr);
    ~SimulatedStationCommsInterface() override;

    // A real 0-1 (clamped) as the engine's 16.16 fraction, through a 16-bit level.
    static std::int32_t toFixed(double fraction);
    // An 8-bit colour component as a 16.16 fraction.
    static std::int32_t componentToFixed(int component);
    static std::uint32_t overrideTarget(OverrideKind kind, bool group, std::uint32_t id);
    // A space's intensity master: its key in the engine, and a real 0-1
    // (clamped) as the engine's level of 0 to 0x10000.
    static std::uint32_t masterKey(std::uint32_t spaceId);
    static std::int32_t masterLevel(double fraction);
    // The words of one override request: only its own words are set, the
    // others leave the engine's value alone; no fade.
    static OverrideParams overrideValues(OverrideKind kind, double intensity, const QColor& colour,
                                         double temperature);

    // Where the window shows what a request could not do; an empty text
    // takes the last one away.
    using Notice = std::function<void(const QString& text)>;
    void setNotice(Notice notice) { m_notice = std::move(notice); }
    // Whether a project simulation waits for the scene editor to close:
    // while the editor is open the window says so, and why a press does not act.
    using SimulationWaiting = std::function<bool()>;
    void setSimulationWaiting(SimulationWaiting waiting) { m_waiting = std::move(waiting); }

    bool simulationRunning() const;
    // One entry of the engine's scene-state news (0 released, 1 active,
    // 2 overridden, 3 held by an enclosing space); only while the
    // simulation runs.
    void takeSceneState(std::uint32_t spaceId, std::int32_t sceneId, std::uint8_t state);
    // The current scene of every space again (after the scenes changed).
    void resendSceneStates();
    // tagActivated for every tag active now, in ascending id order.
    void announceActiveTags();

    // Touch::AbstractCommsInterface
    void requestState() override;
    void activateScene(Touch::SceneId sceneId) override;
    bool showIntensitySlider() const override { return true; }
    void setGroupIntensityOverride(Touch::GroupId groupId, double intensity) override;
    void setGroupColourOverride(Touch::GroupId groupId, double intensity, const QColor& colour) override;
    void setGroupColourTemperatureOverride(Touch::GroupId groupId, double intensity, double temperature) override;
    void setSpaceIntensityMaster(Touch::SpaceId spaceId, double level) override;
    void setSpaceIntensityOverride(Touch::SpaceId spaceId, double intensity) override;
    void setSpaceColourOverride(Touch::SpaceId spaceId, double intensity, const QColor& colour) override;
    void setSpaceColourTemperatureOverride(Touch::SpaceId spaceId, double intensity, double temperature) override;
    void activateTag(Touch::TagId tagId) override;
    void setScheduleSuppressed(bool suppressed) override;

    // Touch::ScheduleCommsInterface
    bool requestEventInstanceData(Touch::TimeSinceEpoch rangeStart, Touch::TimeSinceEpoch rangeEnd) override;
    bool requestEventSeriesDetails(int eventId, const QDate& instanceDate) override;
    bool requestEventInstanceDetails(int eventId, const QDate& instanceDate) override;
    bool createEvent(const Touch::NewEventRequest&) override { return false; }
    bool deleteEventSeries(int) override { return false; }
    bool deleteEventInstance(int, const QDate&) override { return false; }
    bool modifyEventSeries(const Touch::EventSeriesChange&) override { return false; }
    bool modifyEventInstance(const Touch::EventInstanceChange&) override { return false; }

signals:
    // The panel's request for the state was answered while the simulation
    // runs: the overrides held now are told after it, since the engine only
    // reports an override as it changes.
    void stateSent();

private:
    // False (and the window told why) when lighting requests cannot act now.
    bool lightingActs();
    void tell(const QString& text) const;
    // Says in words that a colour temperature lies outside 0 to 1.
    void tellTemperatureOutside(double intensity, double temperature);
    bool simulationWaits() const { return m_waiting && m_waiting(); }
    static QString waitingText();
    static QString endedText();
    // The space an override of the space or group reaches; none (and the
    // window told why) when the space or group is gone.
    std::optional<std::uint32_t> overriddenSpace(bool group, std::uint32_t id) const;
    void sendOverride(OverrideKind kind, bool group, std::uint32_t id, double intensity, const QColor& colour,
                      double temperature);
    void pushState();
    void resetState();
    void sendSceneState(std::uint32_t spaceId, bool invalidate);
    bool emitInstanceDetails(int eventId, const QDate& date);

    EngineLink m_engine;
    Notice m_notice;
    SimulationWaiting m_waiting;
    QPointer<QState> m_simulation;
    QPointer<QState> m_sceneEditor;
    std::unique_ptr<AstronomicalEventCalculator> m_calculator;
};
