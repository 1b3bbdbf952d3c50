#pragma once

// The stack of play elements of one play parameter, highest playback
// priority first: the elements of one playback lie together, and among those
// with the same key-high the key-low descends. Adding an element replaces the
// one it supersedes and erases what it hides; a playback's elements are
// released, moved after a priority change, or removed at once.
//
// `current` is where the last refresh stopped: elements below it did not
// contribute to the last tick's value, so they cannot fade out.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PlayEl;
class PlaybackBase;

class PlayParamBase
{
public:
    using Stack = std::vector<std::unique_ptr<PlayEl>>;

    PlayParamBase();
    virtual ~PlayParamBase();
    PlayParamBase(const PlayParamBase&) = delete;
    PlayParamBase& operator=(const PlayParamBase&) = delete;

    // The parameter's default crossfade path (its low 4 bits name the path).
    virtual std::uint16_t getCrossfadePath() const = 0;

    // Takes el; a superseded element comes back through el for the caller
    // to destroy (el is null otherwise).
    virtual void addPlayEl(std::unique_ptr<PlayEl>& el, bool samePlaybackMode);
    virtual void releasePlaybackKey(PlaybackBase* playback, std::int32_t time, std::uint32_t keyLow,
                                    std::int32_t releaseTime);
    virtual void releasePlayback(PlaybackBase* playback, std::int32_t time, std::int32_t releaseTime);
    // Moves the playback's first element to where its priority now belongs.
    virtual void reorderPlayback(PlaybackBase* playback);
    virtual void removePlayback(PlaybackBase* playback);
    // Removes the playback's elements of exactly that key at once.
    void removePlaybackKey(PlaybackBase* playback, std::uint32_t key);
    virtual void onPlayElRemoved(std::size_t /*position*/) {}
    // Removes and destroys one element; the position of the one after it.
    virtual std::size_t erasePlayEl(std::size_t position) = 0;

    bool hasPlayback(const PlaybackBase* playback) const;

    const Stack& getStack() const { return m_elements; }
    PlayEl* getCurrent() const { return m_current; }
    void setCurrent(PlayEl* el) { m_current = el; }

protected:
    // The removal itself, for erasePlayEl.
    std::size_t removeAt(std::size_t position);
    void releaseMatching(PlaybackBase* playback, std::int32_t time, bool byKey, std::uint32_t keyLow,
                         std::int32_t releaseTime);

    Stack m_elements;
    PlayEl* m_current = nullptr;
};
