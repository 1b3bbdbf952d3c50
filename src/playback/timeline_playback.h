#pragma once

// The playback of one timeline: it follows a time source (engine time, the
// time of day, a timecode bus or an audio level), turns it into a position
// and steps through the compiled cues of the timeline's cuelist, applying
// each cue's look when the position reaches it and firing the cue's events;
// at the end it releases, holds or loops. Jumps back re-apply the cues up to
// the new position without fades; time anchors stretch the rate so that
// anchored elements are reached at their clock times.

#include "playback/playback_base.h"
#include "playback/timeline_anchors.h"

#include "archive/object_base.h"

#include <cstdint>
#include <limits>
#include <optional>

class Cuelist;
class PlayContext;
class Timeline;

class TimelinePlayback : public PlaybackBase
{
public:
    enum TimelineFlag : std::uint32_t {
        NoEndRelease = 0x02,       // the end neither releases nor (stepping forward) applies the last look
        Loop = 0x04,               // the end restarts from the start with the overshoot
        StopOutsideSource = 0x08,  // an external source stops stepping outside the cue range
        FreewheelOnRelease = 0x10, // an explicit release of a timecode timeline switches to engine time
        HoldAtEnd = 0x20,          // the end applies the last look and does not release
    };

    // A playback of that cuelist id without cues (tests of elements).
    TimelinePlayback(PlayContext& context, std::uint32_t cuelistId);
    // The settings, length and playback group come from the timeline of
    // the cuelist's id when the database has one.
    TimelinePlayback(PlayContext& context, Archive::ConstObjectPtr<Cuelist> cuelist);
    ~TimelinePlayback() override;

    std::uint32_t getTimelineId() const { return static_cast<std::uint32_t>(m_objectId); }
    std::uint32_t getPlaybackGroup() const { return m_playbackGroup; }
    std::int32_t getLastCueTime() const { return m_lastCueTime; }
    std::int32_t getLength() const { return m_length; }
    std::int32_t getCueIndex() const { return m_cueIndex; }
    std::int32_t getRelativePosition() const { return m_relativePosition; }
    std::int32_t getFadeOverride() const { return m_fadeOverride; }
    bool isHeld() const { return m_hold != 0; }
    // A start plays nothing without cues (a timeline not built yet): the
    // start is owed, and taken as of its own time when cues come.
    bool hasCues() const;
    bool isStepping() const { return m_stepping != 0; }
    // Hundredths of engine time until its next cue (or its end at a Length
    // past the last cue) falls due, when it steps on engine time at its own
    // rate; nothing otherwise.
    std::optional<std::int32_t> hundredthsToNextCue() const;
    // After an explicit release: the ticks no longer step, so a timeline on
    // an external source does not start again when its source moves.
    void stopStepping()
    {
        m_stepping = 0;
        m_startOwed = false;
    }
    bool isFreewheeling() const { return m_freewheel != 0; }

    // The timeline's settings, playback group and length again.
    void refreshSettings(const Timeline& timeline);
    // Settings as a timeline would give them (tests, and playbacks without one).
    void setSettings(const PlaybackSettings& settings) { m_settings = settings; }
    void setCuelist(Archive::ConstObjectPtr<Cuelist> cuelist);
    TimelineAnchors& getAnchors() { return m_anchors; }

    // Starts from the first cue; a fade override (0x7fffffff: none) fades
    // the first cues in and carries over until used up.
    void start(std::int64_t time, std::int32_t fadeOverride);
    void setHold(bool held);
    // Jumps to the position (hundredths from the first cue's time base).
    void setPosition(std::int32_t position);
    // A 16.16 share of the last cue's time; engine-time timelines only.
    void setPositionFraction(std::int32_t fraction);
    // What the user interface shows as the timeline's time.
    std::int32_t getTimelineTime() const;
    // A step back never goes before the timeline's start.
    std::int32_t clampTimeShift(std::int32_t step) const;
    // Stretches the rate so that the next anchored element after the
    // element of that key is reached at its clock time.
    void syncToAnchor(std::uint32_t key);

    void kill() override;
    void flush() override;
    void _refresh() override;
    void doRelease(std::int32_t time, std::int32_t age, std::int32_t releaseTime, bool keepRunning,
                   bool isExplicit) override;

private:
    std::int64_t sourceTime() const;
    // One step of the cues to the relative position; true when the tick must
    // run again. Its cases, each a function of its own: before the start,
    // entering the first cue, staying at an end reached before, stepping
    // back, stepping forward (reaching the last cue on the way).
    bool advance();
    bool keepsRunningAtTheEnd() const;
    bool releaseBeforeTheStart();
    // Nothing when the step goes on from the first cue.
    std::optional<bool> enterTheFirstCue(std::int32_t position);
    bool stayAtTheEndReachedBefore(std::int32_t position);
    bool stepBackTo(std::size_t cue, std::int32_t position);
    bool stepForwardTo(std::size_t cue, std::int32_t position);
    bool reachTheLastCue(std::int32_t position);
    // Where the timeline ends (hundredths from its start): its Length when
    // that lies past its last cue, else the last cue.
    std::int32_t endTime() const;
    // The end at a Length past the last cue: released (unless held), then
    // stopped or looped with the overshoot.
    bool reachTheLength(std::int32_t position);
    // The end, `pastTheEnd` behind the position: released unless one of
    // `keepFlags` is set, then stopped or looped with the overshoot.
    bool endHere(std::int32_t position, std::int32_t pastTheEnd, std::uint32_t keepFlags);
    void addCue(bool replaceOwn, std::int32_t time);
    void fireCueEvents(std::int32_t time);
    void startAt(std::int32_t positionBase, std::int32_t age, bool restart, bool loopMark, std::int32_t fadeOverride);
    void beginStepping(std::int32_t positionBase, bool restart, std::int32_t fadeOverride);
    // The cues end before the timeline's content does: the builder has not
    // compiled the rest yet, so their last is not the timeline's end.
    bool cuesIncomplete() const;
    // The last cue a step from `from` reaches at the relative position
    // without reaching the timeline's end; `from` when none.
    std::size_t lastCueBeforeEnd(std::size_t from, std::int32_t position) const;
    bool cueFadesAt(std::size_t index, std::int32_t position) const;
    // The timeline's own look at the position, whatever was shown before:
    // cues from `from` to `last` are passed (their events fire), and all up
    // to `last` applied again. True when the tick must run again.
    bool reapplyCues(std::size_t from, std::size_t last);
    void endRule(std::int32_t overshoot);
    void steppingRule();
    bool cueHasContent(std::size_t index) const;
    std::int32_t lastCueFade() const;
    std::int32_t overshoot(std::int32_t pastTheEnd) const;
    std::size_t cueCount() const;
    std::int32_t cueTime(std::size_t index) const;
    void recomputePosition();

    Archive::ConstObjectPtr<Cuelist> m_cuelist;
    std::int32_t m_lastCueTime = 0;
    std::int32_t m_length = 0;
    // The time of the timeline's last time point (hundredths), which its
    // compiled cue list ends at.
    std::int32_t m_contentEnd = 0;
    // Where a preview starts (milliseconds): the start of the timeline's A-B
    // region, NoPreview when it has none.
    static constexpr std::int32_t NoPreview = std::numeric_limits<std::int32_t>::max();
    std::int32_t m_previewFrom = NoPreview;
    std::uint32_t m_playbackGroup = 0xFFFFFFFFu;
    std::int32_t m_cueIndex = -1;
    std::uint8_t m_hold = 0;
    std::uint8_t m_stepping = 0;
    std::uint8_t m_freewheel = 0;
    std::int32_t m_positionBase = 0;
    std::int32_t m_relativePosition = 0;
    std::int32_t m_fadeOverride = DefaultTime;
    // A start met no cues: taken with this fade override once cues come,
    // unless the timeline is released or killed first.
    bool m_startOwed = false;
    std::int32_t m_owedFade = DefaultTime;
    TimelineAnchors m_anchors;
    // The cue list changed under a running timeline: its next step applies
    // the cues up to the position again (simulation).
    bool m_reapply = false;
    // A jump asked for while the tick steps: the tick runs again instead.
    bool m_inRefresh = false;
    bool m_rerun = false;
};
