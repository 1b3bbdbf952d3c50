#pragma once

// What the interaction endpoints of tag sets need of the tag engine: read and
// change the active tags without depending on the engine itself. The
// playback engine's TagEngine is the only implementation; endpoints hold a
// pointer to it, never ownership, and nothing is destroyed through this
// interface.
//
// Ids are archive object ids, 0xFFFFFFFF none. Fades are in milliseconds
// (0x7FFFFFFF asks for the default); times are engine times, passed through.
// Every operation is called on the engine thread.

#include <cstdint>

class AbstractTagEngine
{
public:
    // Plays the scene in its space whatever the tags say, until released.
    virtual void requestScene(std::uint32_t sceneId, std::int32_t fade, bool force, std::int64_t time) = 0;
    // Withdraws such a request: the tags choose the space's scene again.
    virtual void releaseScene(std::uint32_t sceneId, std::int32_t fade, std::int64_t time) = 0;
    // The loaded tag set that lists the tag, or none.
    virtual std::uint32_t getTagSetOfTag(std::uint32_t tagId) const = 0;
    // The active tag of the set, or none.
    virtual std::uint32_t getActiveTagOfTagSet(std::uint32_t tagSetId) const = 0;
    virtual bool isTagActive(std::uint32_t tagId) const = 0;
    // Makes the tag the active one of its set; a fade of 0x7FFFFFFF asks for
    // the set's own fade time.
    virtual void activateTag(std::uint32_t tagId, std::int32_t fade, std::int64_t time) = 0;

protected:
    AbstractTagEngine() = default;
    ~AbstractTagEngine() = default;
    AbstractTagEngine(const AbstractTagEngine&) = default;
    AbstractTagEngine& operator=(const AbstractTagEngine&) = default;
};
