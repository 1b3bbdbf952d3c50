#pragma once

// Listeners of change signals and the thread-safe set they attach to. A source
// of changes (an object array of the archive database) owns one list per kind
// of listener and delivers each signal to every attached transponder.

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

class TransponderList;

class Transponder
{
public:
    // Base of every change signal.
    class Signal
    {
    public:
        virtual ~Signal() = default;
    };

    Transponder() = default;
    Transponder(const Transponder&) = delete;
    Transponder& operator=(const Transponder&) = delete;
    // Detaches from the list it is attached to.
    virtual ~Transponder();

    // The delivery operation; the base ignores every signal.
    virtual void test(const Signal& signal);

    TransponderList* getList() const { return m_list.load(std::memory_order_acquire); }

private:
    friend class TransponderList;
    std::atomic<TransponderList*> m_list{nullptr};
};

// The mutex is not recursive: a transponder's delivery operation must not
// attach to, detach from or deliver on the list that is delivering to it.
class TransponderList
{
public:
    TransponderList() = default;
    // A copy delivers to the same transponders, which stay attached to the source.
    TransponderList(const TransponderList& other);
    TransponderList& operator=(const TransponderList& other);
    // Transponders still attached are detached, so one that outlives its
    // source no longer refers to it.
    ~TransponderList();

    // Records this list in the transponder and inserts it.
    void attach(Transponder* transponder);
    void insert(Transponder* transponder);
    // Erasing a transponder that is not in the set does nothing.
    void remove(Transponder* transponder);
    // Removes the transponder from the list it is attached to, if any.
    static void detach(Transponder* transponder);

    // Calls test() of every attached transponder, in pointer order.
    void deliver(const Transponder::Signal& signal);

    std::size_t size() const;
    bool contains(const Transponder* transponder) const;

private:
    void lock() const;
    bool tryLock() const;
    void unlock() const;
    // Locks this list and the other without deadlocking against a thread that
    // takes the two in the opposite order.
    void lockPair(const TransponderList& other) const;

    mutable std::mutex m_mutex;
    mutable std::atomic<std::thread::id> m_holder{};
    std::set<Transponder*> m_transponders;
};
