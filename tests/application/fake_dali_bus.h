#pragma once

// A DALI bus played in memory: IEC 62386-102 control gear and 103 control
// devices with their random and short addresses, data transfer registers,
// groups, scenes, levels and instances, taking forward frames as the
// controller puts them on the wire and giving each one the answer report a
// real bus would: answered, not answered, or a collision when several
// devices answer differently (or, when asked, whenever several answer).

#include "dali/dali_backwards_message.h"
#include "dali/dali_frame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

class FakeDaliBus
{
public:
    static constexpr int NoAddress = 255;
    static constexpr std::uint8_t NoAnswerReason = 0;

    // Control gear (16-bit frames).
    struct Gear
    {
        int shortAddress = NoAddress;
        std::uint32_t random = 0xFFFFFF;
        // The random address RANDOMISE gives it; a generated one without.
        std::optional<std::uint32_t> randomise;
        std::uint16_t groups = 0;
        std::array<std::uint8_t, 16> scenes{255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255};
        std::uint8_t minimumLevel = 1;
        std::uint8_t maximumLevel = 254;
        std::uint8_t powerOnLevel = 254;
        std::uint8_t failureLevel = 254;
        std::uint8_t fadeTime = 0;
        std::uint8_t fadeRate = 7;
        std::uint8_t prolongTime = 0;
        bool initialised = false;
        bool withdrawn = false;
    };

    struct Instance
    {
        std::uint8_t type = 1;
        bool enabled = true;
        std::uint8_t primaryGroup = 255;
        std::uint8_t scheme = 0;
        std::uint8_t priority = 4;
        std::uint32_t filter = 0;
    };

    // Control devices (24-bit frames).
    struct Device
    {
        int shortAddress = NoAddress;
        std::uint32_t random = 0xFFFFFF;
        std::optional<std::uint32_t> randomise;
        std::uint32_t groups = 0;
        std::uint8_t capabilities = 2; // bit 1: has instances
        std::vector<Instance> instances;
        // A wild instance count to answer instead of the real one.
        std::optional<std::uint8_t> reportedInstanceCount;
        bool initialised = false;
        bool withdrawn = false;
        bool quiescent = false;
    };

    std::vector<Gear> gear;
    std::vector<Device> devices;
    // Several devices giving the same answer garble it too.
    bool collideEqualAnswers = false;
    // Frames whose report never comes back.
    std::function<bool(const Dali::Frame&)> drop;
    // Frames reported as not answered, with this reason, whatever the
    // devices did.
    std::function<bool(const Dali::Frame&)> silence;
    std::uint8_t silenceReason = 7;
    // Frames whose answer, when a device gives one, comes back cut short:
    // the report names the frame and nothing else.
    std::function<bool(const Dali::Frame&)> cutShort;
    // Every frame taken, in order.
    std::vector<Dali::Frame> frames;

    explicit FakeDaliBus(unsigned seed = 1) : m_random(seed) {}

    // Applies the frame; the report, or nothing when it is dropped.
    std::optional<Dali::BackwardsMessage> take(const Dali::Frame& frame);

    // Short addresses given out, each once, in address order; -1 for a
    // device without one.
    std::vector<int> gearAddresses() const;
    std::vector<int> deviceAddresses() const;

private:
    struct Answers
    {
        std::vector<std::uint8_t> values;
    };

    Answers takeGear(std::uint32_t bits);
    Answers takeGearSpecial(std::uint8_t opcode, std::uint8_t data);
    void takeGearCommand(Gear& unit, std::uint8_t opcode, Answers& answers);
    Answers takeDevice(std::uint32_t bits);
    Answers takeDeviceSpecial(std::uint8_t opcode, std::uint8_t data);
    void takeDeviceCommand(Device& unit, std::uint8_t opcode, Answers& answers);
    void takeInstanceCommand(Instance& instance, std::uint8_t opcode, Answers& answers);
    Dali::BackwardsMessage report(std::uint32_t frame, const Answers& answers) const;
    std::uint32_t nextRandom();

    std::uint32_t m_gearSearch = 0xFFFFFF;
    std::uint32_t m_deviceSearch = 0xFFFFFF;
    std::uint8_t m_gearDtr0 = 0;
    std::uint8_t m_enabledDeviceType = 255;
    std::array<std::uint8_t, 3> m_deviceDtr{};
    std::mt19937 m_random;
};
