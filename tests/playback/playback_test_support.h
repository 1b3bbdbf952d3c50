#pragma once

// Small parts the playback tests share: a clock the test steps pass by pass,
// one that stands still until woken, and a play element that holds one value.

#include "playback/add_look_data.h"
#include "playback/engine_clock.h"
#include "playback/play_el_kdr.h"
#include "playback/play_el_pool.h"
#include "playback/play_param.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A clock whose sleep lasts until it is woken and whose time stands still
// (0 unless given); a sleep that runs out its generous bound instead is a
// stop that waited for the loop's period.
class WakeableClock : public EngineClock
{
public:
    explicit WakeableClock(std::uint32_t now = 0)
        : m_now(now)
    {
    }

    std::uint32_t milliseconds() override { return m_now; }
    void sleep(std::uint32_t) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_sleeps;
        m_condition.notify_all();
        if (!m_condition.wait_for(lock, std::chrono::seconds(20), [this] { return m_woken; }))
            ++m_sleptOut;
        m_woken = false;
    }
    void yield() override {}
    void wake() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
        m_condition.notify_all();
    }
    // True once the loop has gone to sleep that many times.
    bool waitForSleep(int count = 1)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, std::chrono::seconds(20), [&] { return m_sleeps >= count; });
    }
    int sleptOut()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sleptOut;
    }

private:
    const std::uint32_t m_now;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    int m_sleeps = 0;
    int m_sleptOut = 0;
    bool m_woken = false;
};

// The loop reads the clock at the start and at the end of each pass; the end
// reading adds the next scripted pass cost. A sleep advances the fake time by
// its length. While a pass limit is set, the loop blocks after that many
// passes until the test raises it.
class SteppedClock : public EngineClock
{
public:
    std::uint32_t milliseconds() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_readings++ % 2 == 1 && !m_costs.empty()) {
            m_now += m_costs.front();
            m_costs.pop_front();
        }
        return m_now;
    }
    void sleep(std::uint32_t milliseconds) override { endPass("sleep " + std::to_string(milliseconds), milliseconds); }
    void yield() override { endPass("yield", 0); }

    void addPassCost(std::uint32_t milliseconds)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_costs.push_back(milliseconds);
    }
    // Lets the loop complete passes up to that count, then hold.
    void allowPasses(std::uint64_t count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_limit = count;
        m_condition.notify_all();
    }
    void runFree() { allowPasses(UINT64_MAX); }
    // False when the loop did not get there within a generous bound (a hang).
    bool waitForPasses(std::uint64_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_condition.wait_for(lock, std::chrono::seconds(20), [&] { return m_passes >= count; });
    }
    std::uint64_t passes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_passes;
    }
    std::vector<std::string> endings()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_endings;
    }

private:
    void endPass(std::string what, std::uint32_t advance)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_endings.push_back(std::move(what));
        m_now += advance;
        ++m_passes;
        m_condition.notify_all();
        m_condition.wait(lock, [&] { return m_passes < m_limit; });
        if (m_limit == UINT64_MAX) {
            // Free running: give the other threads the processor.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::uint32_t m_now = 0;
    std::uint64_t m_readings = 0;
    std::uint64_t m_passes = 0;
    std::uint64_t m_limit = UINT64_MAX;
    std::deque<std::uint32_t> m_costs;
    std::vector<std::string> m_endings;
};

// Holds one value, settling the parameter (or letting lower elements through
// when transparent).
class ValuePlayEl : public PlayElKdr, public PooledPlayEl<ValuePlayEl>
{
public:
    ValuePlayEl(PlaybackBase& playback, std::uint32_t key, std::uint16_t value, bool transparent = false)
        : PlayElKdr(playback, key)
        , m_value(value)
        , m_transparent(transparent)
    {
    }

    bool refreshNormal(PlayParamBase& base) override
    {
        auto& param = static_cast<PlayParam&>(base);
        markPlayed();
        if (m_transparent)
            return true;
        param.setValue(m_value);
        param.setOwner(m_playback);
        param.setSetter(this);
        return false;
    }
    bool refreshReleasing(PlayParamBase& base) override
    {
        static_cast<PlayParam&>(base).registerFade(this);
        return true;
    }
    bool isTransparent() const override { return m_transparent; }
    bool isRecordedDmx() const override { return m_recorded; }
    std::uint16_t getReleaseVal() const override { return m_value; }

    std::int32_t getLtpDepth(bool) const override { return m_depth; }

    void setRecorded() { m_recorded = true; }
    void setLtpDepth(std::int32_t depth) { m_depth = depth; }
    using PlayEl::setState;

private:
    std::uint16_t m_value;
    bool m_transparent;
    bool m_recorded = false;
    std::int32_t m_depth = -1;
};

// Fades from one value to another along its path, then holds.
class FadePlayEl : public PlayElKdr, public PooledPlayEl<FadePlayEl>
{
public:
    FadePlayEl(PlaybackBase& playback, std::uint32_t key, std::uint16_t from, std::uint16_t to)
        : PlayElKdr(playback, key)
        , m_from(from)
        , m_to(to)
    {
    }

    bool refreshNormal(PlayParamBase& base) override
    {
        auto& param = static_cast<PlayParam&>(base);
        std::uint16_t out = 0;
        std::int32_t fraction = 0;
        modify(out, fraction, m_from, m_to, 0);
        param.setValue(out);
        param.setOwner(m_playback);
        param.setSetter(this);
        return false;
    }
    bool refreshReleasing(PlayParamBase&) override { return true; }

private:
    std::uint16_t m_from;
    std::uint16_t m_to;
};
