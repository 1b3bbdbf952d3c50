// Objects let go of after an edit and freed once the event loop is idle, a
// slice at a time.

#include "pellin_core/idle_release.h"
#include "support/wait_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

constexpr int WaitLimitMs = 10000;

// Counts its copies alive.
struct Counted
{
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() { --m_alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    int& m_alive;
};

} // namespace

TEST(IdleRelease, WhatIsKeptOutlivesItsLastOwnerUntilTheLoopIsIdle)
{
    int alive = 0;
    IdleRelease release(std::chrono::milliseconds(0));
    {
        auto object = std::make_shared<Counted>(alive);
        release.keep(object);
    }
    // The owner's reference is gone; the object is not freed with it.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(release.pending(), 1u);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return alive == 0; }, WaitLimitMs));
    EXPECT_EQ(release.pending(), 0u);
}

TEST(IdleRelease, ManyObjectsGoOverSeveralSlicesAndAllGo)
{
    int alive = 0;
    // A slice of no time frees one object: each turn of the loop frees little.
    IdleRelease release(std::chrono::milliseconds(0), std::chrono::microseconds(0));
    constexpr int Objects = 50;
    for (int i = 0; i < Objects; ++i)
        release.keep(std::make_shared<Counted>(alive));
    ASSERT_EQ(alive, Objects);
    QCoreApplication::processEvents();
    EXPECT_GT(alive, 0) << "one turn of the event loop freed everything at once";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return alive == 0; }, WaitLimitMs));
}

TEST(IdleRelease, AnObjectStillOwnedElsewhereStaysAfterItsSlice)
{
    int alive = 0;
    IdleRelease release(std::chrono::milliseconds(0));
    auto object = std::make_shared<Counted>(alive);
    release.keep(object);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return release.pending() == 0; }, WaitLimitMs));
    EXPECT_EQ(alive, 1);
    object.reset();
    EXPECT_EQ(alive, 0);
}

TEST(IdleRelease, TheDestructorFreesWhatIsLeft)
{
    int alive = 0;
    {
        IdleRelease release(std::chrono::hours(1));
        release.keep(std::make_shared<Counted>(alive));
        release.keep(nullptr);
        EXPECT_EQ(release.pending(), 1u);
        QCoreApplication::processEvents();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}
