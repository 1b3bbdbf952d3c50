/*
 * Follows the timecode arriving on several buses and holds the levels of the audio buses.
 * receiveFrame turns a time into a frame count, acceptFrame filters out stray jumps and locks the
 * bus, and decideRate derives the frame rate from the frame numbers seen. tick has to be called
 * regularly, since only there does a bus notice that its signal has ended. Positions are frame
 * counts at the bus's current rate, so a change of rate converts them.
 */
#include "io/timecode_bus_table.h"

#include "archive/archive_error.h"
#include "archive/typed_access.h"
#include "model/core/timecode_buses.h"

#include <algorithm>
#include <cstring>

namespace {

struct RateInfo
{
    const char* name;
    unsigned framesPerSecond;
    unsigned signalTimeout; // milliseconds without a frame before the bus stops or freewheels
};

// Indexed by Rate, so the rows must keep the enumerators' order with Unknown last. No row has 0
// frames per second, which the divisions by it rely on.
constexpr RateInfo Rates[] = {
    {"Film24", 24, 125}, {"EBU25", 25, 120}, {"NTSC30", 30, 100}, {"SMPTE30", 30, 100}, {"Unknown", 30, 100},
};

// Detection gives up on a highest frame number that has not recurred, or a
// drop-frame flag not seen again, for this many frames.
constexpr std::uint32_t DetectionWindow = 300;
// Thirty frames span a full second at every rate in the table, enough to meet its highest frame
// number.
constexpr std::uint32_t DecisionFrames = 30;
constexpr std::uint32_t BaseTolerance = 30;

const RateInfo& info(TimecodeBusTable::Rate rate)
{
    return Rates[std::min<unsigned>(rate, TimecodeBusTable::UnknownRate)];
}

std::uint32_t distance(std::uint32_t a, std::uint32_t b)
{
    return a > b ? a - b : b - a;
}

} // namespace

TimecodeBusTable::TimecodeBusTable()
{
    for (unsigned i = 0; i < TimecodeBusCount; ++i)
        m_timecode[i].busId = FirstTimecodeBusId + i;
    for (unsigned i = 0; i < AudioBusCount; ++i)
        m_audio[i].busId = static_cast<std::uint8_t>(FirstAudioBusId + i);
}

unsigned TimecodeBusTable::framesPerSecond(Rate rate)
{
    return info(rate).framesPerSecond;
}

const char* TimecodeBusTable::rateName(Rate rate)
{
    return info(rate).name;
}

void TimecodeBusTable::init(Archive::DatabaseId databaseId)
{
    for (unsigned i = 0; i < TimecodeBusCount; ++i) {
        m_timecode[i] = TimecodeBus();
        m_timecode[i].busId = FirstTimecodeBusId + i;
    }
    loadSettings(databaseId);
    for (unsigned i = 0; i < AudioBusCount; ++i) {
        m_audio[i] = AudioBus();
        m_audio[i].busId = static_cast<std::uint8_t>(FirstAudioBusId + i);
    }
}

// Missing settings or a failing lookup leave the buses as they are. init calls this after
// resetting them, as the reset would wipe the loaded values.
void TimecodeBusTable::loadSettings(Archive::DatabaseId databaseId)
{
    Archive::ConstObjectPtr<TimecodeBuses> settings;
    try {
        settings = Archive::findObject<TimecodeBuses>(TimecodeBuses::SingletonId, databaseId);
    } catch (const Archive::archive_exception&) {
        return;
    }
    if (!settings)
        return;
    for (unsigned i = 0; i < TimecodeBusCount; ++i)
        setSettings(i, settings->getFreewheelFrames(i), settings->getResyncFrames(i));
}

void TimecodeBusTable::setSettings(unsigned bus, std::uint32_t freewheelFrames, std::uint32_t resyncFrames)
{
    if (bus >= TimecodeBusCount)
        return;
    m_timecode[bus].freewheelFrames = freewheelFrames;
    m_timecode[bus].resyncFrames = resyncFrames;
}

void TimecodeBusTable::receiveFrame(unsigned index, std::uint8_t h, std::uint8_t m, std::uint8_t s, std::uint8_t f,
                                    std::uint64_t now)
{
    if (index >= TimecodeBusCount)
        return;
    TimecodeBus& bus = m_timecode[index];
    if (!bus.enabled)
        return;
    // The low six bits of f are the frame number; 0x40 makes acceptFrame take a jump at once, and
    // 0x80 is the drop-frame flag.
    const std::uint32_t frameNumber = f & 0x3Fu;
    const std::uint32_t value = (std::uint32_t(h) * 3600 + std::uint32_t(m) * 60 + s) * framesPerSecond(bus.rate)
                                + frameNumber;
    if (!acceptFrame(bus, value, (f & 0x40u) != 0, now))
        return;

    // Rate detection from the highest frame number and the drop-frame flag.
    bool firstDrop = false;
    bool newHighest = false;
    if (f & 0x80u) {
        bus.sinceDrop = 0;
        if (!bus.dropFrameSeen) {
            bus.dropFrameSeen = true;
            firstDrop = true;
        }
    }
    if (frameNumber >= bus.highestFrame) {
        bus.sinceHighest = 0;
        if (frameNumber > bus.highestFrame) {
            bus.highestFrame = frameNumber;
            newHighest = true;
        }
    }
    // Decides after 30 counted frames, and later again when a higher frame number or a first
    // drop-frame flag turns up.
    if (((firstDrop || newHighest) && bus.counted > DecisionFrames) || bus.counted == DecisionFrames)
        decideRate(bus);

    ++bus.counted;
    ++bus.sinceDrop;
    ++bus.sinceHighest;
    // When a signal changes from 30 to 25 frames per second, number 29 stops recurring; after 300
    // frames without it counting starts afresh, so the lower rate can be found.
    if (bus.sinceHighest > DetectionWindow) {
        bus.sinceHighest = 0;
        bus.counted = 0;
        bus.highestFrame = 0;
    }
    if (bus.sinceDrop > DetectionWindow && bus.dropFrameSeen) {
        bus.counted = 0;
        bus.sinceDrop = 0;
        bus.dropFrameSeen = false;
    }
}

// Returns whether the frame was taken as the new position. At position 100 with resyncFrames 3,
// the frames 200, 201 and 202 arrive: the first two are rejected, the third locks the bus at 202.
// A frame more than 30 away from the last candidate starts the confirmation over.
bool TimecodeBusTable::acceptFrame(TimecodeBus& bus, std::uint32_t value, bool jump, std::uint64_t now)
{
    // Rejected frames leave the position standing while the signal runs on, so each one widens the
    // tolerance by a frame.
    if (distance(bus.frames, value) > BaseTolerance + bus.mismatches && !jump) {
        ++bus.mismatches;
        if (bus.candidates == 0 || distance(value, bus.candidate) > BaseTolerance) {
            bus.candidate = value;
            bus.candidates = 1;
            return false;
        }
        ++bus.candidates;
        bus.candidate = value;
        if (bus.candidates < bus.resyncFrames)
            return false;
        // Confirmed often enough: follow the jump.
        bus.mismatches = 0;
    }
    bus.candidates = 0;
    bus.mismatches = 0;
    bus.baseFrames = value;
    bus.frames = value;
    bus.lockTime = now;
    bus.state = Locked;
    // After a flagged jump the bus does not freewheel: with no deadline, tickBus stops it at the
    // signal timeout unless an ordinary frame sets one first.
    if (jump)
        bus.deadline = NoDeadline;
    else if (bus.freewheelFrames != 0)
        bus.deadline = now + info(bus.rate).signalTimeout;
    return true;
}

void TimecodeBusTable::decideRate(TimecodeBus& bus)
{
    const std::uint32_t highest = bus.highestFrame;
    Rate rate = UnknownRate;
    // Frame numbers start at 0, so a highest of 24 means 25 frames per second and 23 means 24.
    if (highest < 26) {
        if (!bus.dropFrameSeen)
            rate = highest == 24 ? Ebu25 : highest == 23 ? Film24 : UnknownRate;
    } else if (highest <= 29) {
        rate = bus.dropFrameSeen ? Ntsc30 : Smpte30;
    } else {
        bus.sinceHighest = 0;
        bus.counted = 0;
        bus.highestFrame = 0;
    }
    // Whole seconds are kept; the frame part is clamped to the new rate's last frame.
    const std::uint32_t oldFps = framesPerSecond(bus.rate);
    const std::uint32_t newFps = framesPerSecond(rate);
    // From 30 to 25 frames per second, 59 frames are 1 second and 29 frames, which become 25 + 24
    // = 49.
    const std::uint32_t converted = bus.frames / oldFps * newFps + std::min(newFps - 1, bus.frames % oldFps);
    bus.rate = rate;
    bus.baseFrames = converted;
    bus.frames = converted;
}

void TimecodeBusTable::restartDetection(TimecodeBus& bus)
{
    bus.highestFrame = 0;
    bus.dropFrameSeen = false;
    bus.sinceHighest = 0;
    bus.counted = 0;
    bus.sinceDrop = 0;
}

void TimecodeBusTable::tick(std::uint64_t now)
{
    for (unsigned i = 0; i < TimecodeBusCount; ++i)
        tickBus(i, now);
}

void TimecodeBusTable::tickBus(unsigned index, std::uint64_t now)
{
    if (index >= TimecodeBusCount)
        return;
    TimecodeBus& bus = m_timecode[index];
    if (bus.deadline != NoDeadline && now >= bus.deadline) {
        // Measured from the last lock, not the last tick, so irregular ticks add no drift. At 25
        // frames per second, 120 ms after the lock give 25 * 120 / 1000 = 3 frames.
        const std::uint64_t elapsed = framesPerSecond(bus.rate) * (now - bus.lockTime) / 1000;
        bus.frames = bus.baseFrames + static_cast<std::uint32_t>(elapsed);
        if (elapsed > bus.freewheelFrames) {
            bus.deadline = NoDeadline;
            bus.state = Stopped;
        } else {
            bus.state = Freewheeling;
        }
        // Clears the evidence but keeps the rate, so a returning signal is judged by its own
        // frames.
        restartDetection(bus);
    } else if (bus.state == Locked && now - bus.lockTime >= info(bus.rate).signalTimeout) {
        bus.state = Stopped;
    }
}

// Takes bus ids, not the indexes receiveFrame uses; other ids are ignored. Disabling a timecode
// bus only blocks new frames: its position stays and tick still times it out.
void TimecodeBusTable::setEnabled(unsigned busId, bool enabled)
{
    if (busId >= FirstTimecodeBusId && busId < FirstTimecodeBusId + TimecodeBusCount)
        m_timecode[busId - FirstTimecodeBusId].enabled = enabled;
    else if (busId >= FirstAudioBusId && busId < FirstAudioBusId + AudioBusCount)
        m_audio[busId - FirstAudioBusId].enabled = enabled;
}

bool TimecodeBusTable::isEnabled(unsigned busId) const
{
    if (busId >= FirstTimecodeBusId && busId < FirstTimecodeBusId + TimecodeBusCount)
        return m_timecode[busId - FirstTimecodeBusId].enabled;
    if (busId >= FirstAudioBusId && busId < FirstAudioBusId + AudioBusCount)
        return m_audio[busId - FirstAudioBusId].enabled;
    return false;
}

TimecodeBusTable::State TimecodeBusTable::getState(unsigned bus) const
{
    return bus < TimecodeBusCount ? m_timecode[bus].state : Idle;
}

TimecodeBusTable::Rate TimecodeBusTable::getRate(unsigned bus) const
{
    return bus < TimecodeBusCount ? m_timecode[bus].rate : UnknownRate;
}

unsigned TimecodeBusTable::getFramesPerSecond(unsigned bus) const
{
    return framesPerSecond(getRate(bus));
}

std::uint32_t TimecodeBusTable::getFrames(unsigned bus) const
{
    return bus < TimecodeBusCount ? m_timecode[bus].frames : 0;
}

TimecodeBusTable::Time TimecodeBusTable::getTime(unsigned bus) const
{
    const std::uint32_t fps = getFramesPerSecond(bus);
    const std::uint32_t frames = getFrames(bus);
    const std::uint32_t seconds = frames / fps;
    Time time;
    time.hours = static_cast<std::uint8_t>(seconds / 3600);
    time.minutes = static_cast<std::uint8_t>(seconds / 60 % 60);
    time.seconds = static_cast<std::uint8_t>(seconds % 60);
    time.frames = static_cast<std::uint8_t>(frames % fps);
    return time;
}

// The levels lie in four runs of Bands bytes: left and right of set 0, then of set 1. Channel 2 is
// the mean, summed as unsigned so that 255 and 254 give 254.
std::uint8_t TimecodeBusTable::getAudioLevel(unsigned audio, unsigned band, unsigned channel, unsigned set) const
{
    if (audio >= AudioBusCount || band >= Bands || channel > 2 || set > 1)
        return 0;
    const auto& levels = m_audio[audio].levels;
    const std::uint8_t left = levels[(set * 2) * Bands + band];
    const std::uint8_t right = levels[(set * 2 + 1) * Bands + band];
    if (channel == 0)
        return left;
    if (channel == 1)
        return right;
    return static_cast<std::uint8_t>((unsigned(left) + right) / 2);
}

// The destination must hold AudioDataSize bytes; a bad index leaves it untouched.
void TimecodeBusTable::readAudioData(unsigned audio, std::uint8_t* destination) const
{
    if (audio < AudioBusCount && destination)
        std::memcpy(destination, m_audio[audio].levels.data(), AudioDataSize);
}

void TimecodeBusTable::writeAudioData(unsigned audio, const std::uint8_t* source)
{
    if (audio < AudioBusCount && source && m_audio[audio].enabled)
        std::memcpy(m_audio[audio].levels.data(), source, AudioDataSize);
}
