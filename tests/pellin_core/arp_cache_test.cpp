#include "pellin_core/arp_cache.h"

#include "fake_interfaces.h"
#include "os/os_clock.h"
#include "pellin_core/thread.h"

#include <gtest/gtest.h>

using TestSupport::FakeInterfaces;
using TestSupport::ip;

namespace ArpCacheTestFile {

// A since-boot clock that stands still until the test moves it, starting from
// the real reading so that the process's millisecond count keeps going forward.
class SteppedClock
{
public:
    SteppedClock()
    {
        Pellin::Os::systemClockApi().readSinceBoot(start());
        offset() = 0;
        m_previous = Pellin::Os::setClockApi(&s_api);
    }
    ~SteppedClock() { Pellin::Os::setClockApi(m_previous); }

    void advance(std::int64_t milliseconds) { offset() += milliseconds; }

private:
    static Pellin::Os::ClockReading& start()
    {
        static Pellin::Os::ClockReading reading;
        return reading;
    }
    static std::int64_t& offset()
    {
        static std::int64_t value = 0;
        return value;
    }
    static bool read(Pellin::Os::ClockReading& reading)
    {
        const std::int64_t micros = start().seconds * 1000000 + start().microseconds + offset() * 1000;
        reading.seconds = micros / 1000000;
        reading.microseconds = micros % 1000000;
        return true;
    }
    static bool readWall(Pellin::Os::ClockReading& reading)
    {
        return Pellin::Os::systemClockApi().readWallClock(reading);
    }
    static inline const Pellin::Os::ClockApi s_api{&read, &readWall};

    const Pellin::Os::ClockApi* m_previous = nullptr;
};

class ArpCacheTest : public ::testing::Test
{
protected:
    static constexpr std::uint32_t Eth0 = 4;

    ArpCacheTest()
    {
        ArpCache::cleanup();
        FakeInterfaces::addresses() = {FakeInterfaces::ipv4("eth0", Eth0, ip(10, 0, 0, 5), ip(255, 255, 255, 0))};
        Time::getCurrent(); // the process's count has started before the cache is set up
    }
    ~ArpCacheTest() override { ArpCache::cleanup(); }

    // The first reset comes once 250 ms have passed since the process's count
    // began; make it happen now, so the next one is exactly 250 ms away.
    void resetNow()
    {
        m_clock.advance(251);
        ArpCache::tick();
    }

    FakeInterfaces m_interfaces;
    SteppedClock m_clock;
};

TEST_F(ArpCacheTest, WithoutACacheOrALocalNetworkEverySendIsRefused)
{
    FakeInterfaces::addresses().clear();
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 7)));
    ArpCache::tick(); // nothing to reset
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 7)));

    ArpCache::initialise(99); // an interface the table does not have
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 7)));
}

TEST_F(ArpCacheTest, NewDestinationWaitsForTheNextReset)
{
    ArpCache::initialise(Eth0);
    resetNow();
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 7))); // state 7
    m_clock.advance(250);
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 7))); // not more than 250 ms yet
    m_clock.advance(1);
    ArpCache::tick();
    EXPECT_TRUE(ArpCache::checkAddress(ip(10, 0, 0, 7)));
    EXPECT_TRUE(ArpCache::checkAddress(ip(10, 0, 0, 7)));
    m_clock.advance(1000);
    EXPECT_TRUE(ArpCache::checkAddress(ip(10, 0, 0, 7)));
}

TEST_F(ArpCacheTest, LowestByteZeroIsAllowedOnceOnItsSecondQuery)
{
    ArpCache::initialise(Eth0);
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 0))); // state 0
    EXPECT_TRUE(ArpCache::checkAddress(ip(10, 0, 0, 0)));  // state 240
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 0)));
    m_clock.advance(251);
    EXPECT_TRUE(ArpCache::checkAddress(ip(10, 0, 0, 0)));
}

TEST_F(ArpCacheTest, OtherSubnetsNeedAGateway)
{
    // Interfaces here report no gateway, so addresses beyond the subnet are refused.
    ArpCache::initialise(Eth0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 1, 7)));
        m_clock.advance(300);
    }
}

TEST_F(ArpCacheTest, FirstSendToTheLocalNetworkSetsTheCacheUp)
{
    // Nobody called initialise: the cache sets itself up from the interface
    // whose network holds the address, and single-device sends go out.
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 9)));
    m_clock.advance(251);
    EXPECT_TRUE(ArpCache::checkAddress(ip(10, 0, 0, 9)));

    // The cache is for that interface's network.
    EXPECT_FALSE(ArpCache::checkAddress(ip(192, 168, 1, 9)));
}

TEST_F(ArpCacheTest, TheFirstSetUpStays)
{
    FakeInterfaces::addresses().push_back(FakeInterfaces::ipv4("eth1", 6, ip(192, 168, 1, 5), ip(255, 255, 255, 0)));
    ArpCache::initialise(6);
    ArpCache::initialise(Eth0); // a cache exists: nothing
    EXPECT_FALSE(ArpCache::checkAddress(ip(192, 168, 1, 9)));
    m_clock.advance(251);
    EXPECT_TRUE(ArpCache::checkAddress(ip(192, 168, 1, 9)));
    EXPECT_FALSE(ArpCache::checkAddress(ip(10, 0, 0, 9)));

    ArpCache::cleanup();
    ArpCache::cleanup(); // nothing left to clean up
    ArpCache::initialise(Eth0);
    EXPECT_FALSE(ArpCache::checkAddress(ip(192, 168, 1, 9)));
}

} // namespace ArpCacheTestFile
