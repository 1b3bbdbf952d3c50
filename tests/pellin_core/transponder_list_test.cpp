/*
 * Checks three small helpers: a counted lock with begin and end hooks, a guard that owns a Qt
 * connection, and a list that passes signals on to attached transponders. The helper classes
 * record what reaches them in a log or a counter, and the tests compare that record with what they
 * expect. Several checks concern what a destructor does, so the inner braces decide when it runs.
 */
#include "pellin_core/scope_lockable.h"
#include "pellin_core/scoped_connection.h"
#include "pellin_core/transponder_list.h"

#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct NumberSignal : Transponder::Signal
{
    int number = 0;
};

class RecordingTransponder : public Transponder
{
public:
    explicit RecordingTransponder(std::vector<int>& log) : m_log(log) {}
    void test(const Signal& signal) override
    {
        // Signals of another type are ignored, so the log holds only numbers sent as NumberSignal.
        if (const auto* numbered = dynamic_cast<const NumberSignal*>(&signal))
            m_log.push_back(numbered->number);
    }

private:
    // Held by reference: the log must outlive the transponder, so the tests declare it first.
    std::vector<int>& m_log;
};

class CountingLockable : public ScopeLockable
{
public:
    int begins = 0;
    int ends = 0;

protected:
    void lockBegin() override { ++begins; }
    void lockEnd() override { ++ends; }
};

// Q_OBJECT in a .cpp file needs the .moc include at the end, or the signal has no generated body
// to link against.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void fired();
};

} // namespace

TEST(ScopeLockableTest, HooksRunOnTheFirstLockAndTheLastUnlock)
{
    CountingLockable lockable;
    lockable.unlock(); // nothing to undo
    EXPECT_EQ(lockable.getLockCount(), 0);
    EXPECT_EQ(lockable.ends, 0);
    lockable.lock();
    lockable.lock();
    EXPECT_TRUE(lockable.isLocked());
    lockable.unlock();
    lockable.unlock();
    EXPECT_EQ(lockable.begins, 1);
    EXPECT_EQ(lockable.ends, 1);
    {
        ScopeLock guard(lockable);
        EXPECT_EQ(lockable.getLockCount(), 1);
    }
    // The guard took the count from 0 to 1 and back, a second full cycle, so the end hook has now
    // run twice.
    EXPECT_EQ(lockable.ends, 2);
}

TEST(ScopedConnectionTest, ReplacingOrDestroyingDisconnectsButReleaseDoesNot)
{
    Emitter emitter;
    int first = 0;
    int second = 0;
    {
        ScopedConnection held = QObject::connect(&emitter, &Emitter::fired, [&] { ++first; });
        emit emitter.fired();
        held = QObject::connect(&emitter, &Emitter::fired, [&] { ++second; });
        emit emitter.fired();
        // The assignment dropped the first connection, so the second emission raised only the
        // other counter.
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
    }
    emit emitter.fired();
    EXPECT_EQ(second, 1);

    int kept = 0;
    QMetaObject::Connection released;
    {
        ScopedConnection held = QObject::connect(&emitter, &Emitter::fired, [&] { ++kept; });
        released = held.release();
        EXPECT_FALSE(held.isConnected());
    }
    emit emitter.fired();
    EXPECT_EQ(kept, 1);
    // The guard gave up this connection, so the test has to end it by hand.
    QObject::disconnect(released);
}

TEST(TransponderListTest, DeliversToAttachedTranspondersUntilTheyDetach)
{
    std::vector<int> log;
    TransponderList list;
    RecordingTransponder never(log);
    TransponderList::detach(&never); // never attached: nothing happens
    EXPECT_EQ(never.getList(), nullptr);

    NumberSignal signal;
    signal.number = 1;
    {
        RecordingTransponder attached(log);
        list.attach(&attached);
        EXPECT_EQ(attached.getList(), &list);
        list.deliver(signal);
    }
    // Destroyed transponders detach themselves.
    EXPECT_EQ(list.size(), 0u);
    list.deliver(signal);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST(TransponderListTest, ACopyDeliversToTheSameTranspondersWhichStayWithTheSource)
{
    std::vector<int> log;
    TransponderList source;
    RecordingTransponder a(log);
    RecordingTransponder b(log);
    source.attach(&a);
    source.attach(&b);

    TransponderList copy(source);
    TransponderList assigned;
    assigned = source;
    NumberSignal signal;
    signal.number = 7;
    copy.deliver(signal);
    assigned.deliver(signal);
    // Two lists times two transponders give four entries; equal numbers leave the order of
    // delivery unchecked.
    EXPECT_EQ(log, (std::vector<int>{7, 7, 7, 7}));
    EXPECT_EQ(a.getList(), &source);
    EXPECT_EQ(b.getList(), &source);
}

#include "transponder_list_test.moc"
