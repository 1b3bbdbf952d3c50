#pragma once

// The running timecode and audio buses through which timelines take their
// time from an external timecode or their level from an audio analysis
// instead of the engine clock: 12 timecode buses (ids 100 to 111) and 4
// audio buses (ids 200 to 203). A timecode bus turns received
// hours:minutes:seconds:frames values into a current time in frames: it
// detects the frame rate from the frame numbers it sees, rejects isolated
// jumps, follows a new position once confirmed, and runs on by itself
// (freewheels) for a set number of frames when the stream stops. An audio bus
// holds the latest band levels of a stereo analysis.
//
// The engine owns one table and uses it on its thread only: no lock. Fixed
// size, no allocation after construction.

#include "archive/object_base.h"

#include <array>
#include <cstdint>

class TimecodeBusTable
{
public:
    static constexpr unsigned TimecodeBusCount = 12;
    static constexpr unsigned AudioBusCount = 4;
    static constexpr unsigned FirstTimecodeBusId = 100;
    static constexpr unsigned FirstAudioBusId = 200;
    static constexpr unsigned Bands = 31;
    static constexpr unsigned AudioDataSize = 4 * Bands; // set 0 left, right; set 1 left, right

    enum State : std::uint8_t { Idle = 0, Locked = 1, Freewheeling = 2, Stopped = 3 };
    enum Rate : std::uint32_t { Film24 = 0, Ebu25 = 1, Ntsc30 = 2, Smpte30 = 3, UnknownRate = 4 };

    struct Time
    {
        std::uint8_t hours = 0, minutes = 0, seconds = 0, frames = 0;
        bool operator==(const Time&) const = default;
    };

    TimecodeBusTable();

    // Every bus back to its start: idle, rate unknown, enabled, resync and
    // freewheel 15, levels 0. Then the project's settings (loadSettings).
    void init(Archive::DatabaseId databaseId = 0);
    // Resync and freewheel frames of each timecode bus from the project's
    // TimecodeBuses object; without one the buses keep what they have.
    void loadSettings(Archive::DatabaseId databaseId = 0);
    void setSettings(unsigned bus, std::uint32_t freewheelFrames, std::uint32_t resyncFrames);

    // A received frame: f carries the frame number in its low 6 bits, a jump
    // flag in bit 6 and the drop-frame flag in bit 7. `now` in milliseconds
    // of the monotonic clock. Other indexes than 0..11 are ignored.
    void receiveFrame(unsigned bus, std::uint8_t h, std::uint8_t m, std::uint8_t s, std::uint8_t f, std::uint64_t now);
    // Freewheeling and signal loss of every bus at `now`.
    void tick(std::uint64_t now);
    void tickBus(unsigned bus, std::uint64_t now);

    // Ids 100..111 and 200..203; others are ignored.
    void setEnabled(unsigned busId, bool enabled);

    // Bus index 0..11; others give an idle bus at 00:00:00:00.
    State getState(unsigned bus) const;
    Time getTime(unsigned bus) const;
    Rate getRate(unsigned bus) const;
    unsigned getFramesPerSecond(unsigned bus) const;
    std::uint32_t getFrames(unsigned bus) const;
    bool isEnabled(unsigned busId) const;

    // Audio index 0..3, band 0..30, channel 0 left, 1 right, 2 their mean
    // (rounded down), set 0 or 1. Out of range gives 0.
    std::uint8_t getAudioLevel(unsigned audio, unsigned band, unsigned channel, unsigned set) const;
    void readAudioData(unsigned audio, std::uint8_t* destination) const;
    // Only while the bus is enabled; other indexes are ignored.
    void writeAudioData(unsigned audio, const std::uint8_t* source);

    static unsigned framesPerSecond(Rate rate);
    static const char* rateName(Rate rate);

private:
    static constexpr std::uint64_t NoDeadline = ~std::uint64_t(0);

    struct TimecodeBus
    {
        State state = Idle;
        Rate rate = UnknownRate;
        std::uint32_t frames = 0;
        bool enabled = true;
        std::uint32_t mismatches = 0;
        std::uint32_t candidates = 0;
        std::uint32_t candidate = 0;
        std::uint32_t highestFrame = 0;
        bool dropFrameSeen = false;
        std::uint32_t sinceHighest = 0;
        std::uint32_t counted = 0;
        std::uint32_t sinceDrop = 0;
        std::uint64_t deadline = NoDeadline;
        std::uint32_t baseFrames = 0;
        std::uint64_t lockTime = 0;
        std::uint32_t resyncFrames = 15;
        std::uint32_t freewheelFrames = 15;
        std::uint32_t busId = 0;
    };

    struct AudioBus
    {
        std::array<std::uint8_t, AudioDataSize> levels{};
        bool enabled = true;
        std::uint8_t busId = 0;
    };

    bool acceptFrame(TimecodeBus& bus, std::uint32_t value, bool jump, std::uint64_t now);
    void decideRate(TimecodeBus& bus);
    static void restartDetection(TimecodeBus& bus);

    std::array<TimecodeBus, TimecodeBusCount> m_timecode;
    std::array<AudioBus, AudioBusCount> m_audio;
};
