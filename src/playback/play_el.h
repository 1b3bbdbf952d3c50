#pragma once

// A play element: the contribution of one playback to one play parameter for
// one look element: a target reached by a timed fade along a crossfade path,
// perhaps an effect on top, and a release fade when the playback lets go.
// The parameter's stack owns its elements and refreshes them once per tick
// from the top down until one settles the value.

#include <cstdint>

class PlaybackBase;
class PlayParamBase;

enum class PlayElState : std::uint8_t {
    Normal = 0,    // waiting for its start, fading in or holding
    Releasing = 1, // its release fade runs
    Finished = 2,  // contributes nothing; the stack erases it
};

class PlayEl
{
public:
    enum Flag : std::uint8_t {
        Played = 0x01,         // contributed in the last refresh; only such elements fade out
        Started = 0x02,        // captured its fade start value
        SameOwner = 0x04,      // its playback owned the parameter last tick: no waiting for the start
        EndValPending = 0x08,  // the target must be recomputed before use
        FxMirror = 0x10,       // the effect contribution is negated
        FxReverse = 0x20,      // the effect runs backwards
        DefaultPath = 0x40,    // the path came from the parameter; a release asks it again
        ReleaseFxPath2 = 0x80, // at release the effect fades out along path 2
    };

    static constexpr std::int32_t Full = 0x10000;

    PlayEl(PlaybackBase& playback, std::uint32_t key);
    virtual ~PlayEl();
    PlayEl(const PlayEl&) = delete;
    PlayEl& operator=(const PlayEl&) = delete;

    // Once per tick for each element the parameter visits; true: go on to the
    // next lower element, false: the value is settled.
    bool refresh(PlayParamBase& param);

    // The value on this element's running fade between from and to along the
    // path (0: the element's own), with the part of the fade still to go in
    // fraction; true while the fade has not ended.
    virtual bool modify(std::uint16_t& out, std::int32_t& fraction, std::uint16_t from, std::uint16_t to,
                        unsigned path);
    // The fade's progress: rising while Normal, falling while Releasing.
    virtual std::int32_t modifyFraction(bool& transparent);
    // The value handed over when the element fades out.
    virtual std::uint16_t getReleaseVal() const { return 0; }
    // Starts the release; false: the caller erases the element at once.
    virtual bool release(PlayParamBase& param, std::int32_t time, std::int32_t releaseTime, bool force);
    virtual bool refreshFinished(PlayParamBase& param);
    virtual bool refreshReleasing(PlayParamBase& param) = 0;
    virtual bool refreshNormal(PlayParamBase& param) = 0;
    virtual bool isTransparent() const = 0;
    virtual void setFade(unsigned funcId, PlayParamBase& param, std::int32_t time, std::int32_t fadeTime,
                         std::int32_t delay, unsigned path);
    virtual void kill();
    // Recorded DMX passes the parameter unchanged: no curve, no inversion.
    virtual bool isRecordedDmx() const { return false; }
    // The effect depth of a level element of that channel width; -1 for
    // every other element.
    virtual std::int32_t getLtpDepth(bool /*sixteenBit*/) const { return -1; }
    // A level element gives its target value; every other element false.
    virtual bool getLevelTarget(std::uint16_t& /*target*/) const { return false; }

    PlaybackBase* getPlayback() const { return m_playback; }
    std::uint32_t getKey() const { return m_key; }
    std::uint16_t getKeyLow() const { return static_cast<std::uint16_t>(m_key); }
    std::uint16_t getKeyHigh() const { return static_cast<std::uint16_t>(m_key >> 16); }

    PlayElState getState() const { return static_cast<PlayElState>(m_stateAndPath >> 4); }
    unsigned getPath() const { return m_stateAndPath & 0xF; }
    std::int32_t getStart() const { return m_start; }
    std::int32_t getFade() const { return m_fade; }
    bool hasFlag(Flag flag) const { return (m_flags & flag) != 0; }
    void setFlag(Flag flag) { m_flags |= flag; }
    void clearFlag(Flag flag) { m_flags &= static_cast<std::uint8_t>(~flag); }

protected:
    void setState(PlayElState state)
    {
        m_stateAndPath = static_cast<std::uint8_t>((static_cast<unsigned>(state) << 4) | (m_stateAndPath & 0xF));
    }
    void setPath(unsigned path) { m_stateAndPath = static_cast<std::uint8_t>((m_stateAndPath & 0xF0) | (path & 0xF)); }
    // The playback's current time; reading it through a fade marks the
    // element played and the playback changed.
    std::int32_t now() const;
    void markPlayed();

    PlaybackBase* m_playback;
    std::uint32_t m_key;
    std::int32_t m_start = 0;
    std::int32_t m_fade = 0;
    std::uint8_t m_stateAndPath = 0;
    std::uint8_t m_flags = 0;
};
