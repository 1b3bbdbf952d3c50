#pragma once

// The application-wide, always-current index of the project's patch: every
// universe's patch records mirrored in one PatchRecordContainer, the DMX-proxy
// routes between controllers, and per controller the fixture elements it must
// render (its universes, those it carries for another controller, the pixel
// matrix on its video output). Filled at activation, emptied at deactivation,
// kept current from universe changes; `patchChanged` after each edit that
// changed something. Writers run on the GUI thread under the write lock;
// readers on other threads hold the read lock while they use what they read.

#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/archive_error.h"
#include "pellin_core/id_set.h"
#include "pellin_core/thread_sanitizer.h"

#include <QObject>
#include <QReadWriteLock>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
} // namespace Archive

class PatchCache : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t ControllerCount = 40;
    static constexpr std::size_t ElementCount = 2000;

    struct ProxyRoute
    {
        std::int32_t proxyControllerId = -1;  // sends the universe on its second DMX port
        std::int32_t targetControllerId = -1; // owns the universe
        std::uint8_t targetRendersLocally = 0;
        bool operator==(const ProxyRoute&) const = default;
    };

    // Holds the cache's read lock until destroyed.
    class ReadHolder
    {
    public:
        explicit ReadHolder(QReadWriteLock& lock) : m_lock(&lock)
        {
            m_lock->lockForRead();
            Pellin::threadSanitizerAcquire(m_lock);
        }
        ReadHolder(ReadHolder&& other) noexcept : m_lock(std::exchange(other.m_lock, nullptr)) {}
        ReadHolder(const ReadHolder&) = delete;
        ReadHolder& operator=(const ReadHolder&) = delete;
        ReadHolder& operator=(ReadHolder&&) = delete;
        ~ReadHolder()
        {
            if (m_lock) {
                Pellin::threadSanitizerRelease(m_lock);
                m_lock->unlock();
            }
        }

    private:
        QReadWriteLock* m_lock;
    };

    // Holds the cache's write lock until destroyed. QReadWriteLock synchronises
    // inside Qt, out of the thread sanitizer's sight: the holders mark the
    // hand-over themselves (see thread_sanitizer.h).
    class WriteHolder
    {
    public:
        explicit WriteHolder(QReadWriteLock& lock) : m_lock(lock)
        {
            m_lock.lockForWrite();
            Pellin::threadSanitizerAcquire(&m_lock);
        }
        WriteHolder(const WriteHolder&) = delete;
        WriteHolder& operator=(const WriteHolder&) = delete;
        ~WriteHolder()
        {
            Pellin::threadSanitizerRelease(&m_lock);
            m_lock.unlock();
        }

    private:
        QReadWriteLock& m_lock;
    };

    // A controller's element set, valid and unchanged while the holder lives.
    struct ControllerElements
    {
        const Pellin::Bitvector& elements;
        ReadHolder holder;
        bool contains(std::uint32_t elementId) const { return elementId < elements.size() && elements.test(elementId); }
    };

    PatchCache();
    ~PatchCache() override;

    // The application's cache, made on the first call (on the GUI thread).
    static PatchCache& instance();

    // GUI-thread reads need no lock; other threads hold `readLock` meanwhile.
    const PatchRecordContainer& entries() const { return m_entries; }
    const std::map<std::int32_t, ProxyRoute>& proxyRoutes() const { return m_routes; }

    void rebuild();
    void clear();
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);
    // End of an archive edit: announces what changed since the last call.
    void flushChanges();
    // Controllers whose proxy target, video pixel matrix, extension flag or
    // pixture container changed: their routes and element sets follow. The
    // cache watches the controller array itself from `rebuild` to `clear`.
    void onControllerArrayChanged(const Archive::ArrayChangeSignal& signal);

    bool isFixturePatched(std::int32_t fixtureId) const;
    bool isAnyFixturePatched(const Pellin::Bitvector& fixtureIds) const;
    // patchPoint -1: any; controllerId -1: every universe.
    unsigned countEntries(std::int32_t elementId, std::int64_t patchPoint, std::int32_t controllerId) const;
    int usedChannels(std::int32_t universeId) const;

    ReadHolder readLock() const { return ReadHolder(m_lock); }
    ControllerElements lockControllerElements(std::int32_t controllerId);

    // Replaces a universe's entries under the write lock (tools and tests that
    // do not go through the archive).
    void setUniverseEntries(std::int32_t universeId, const std::vector<PatchRecordContainer::Entry>& entries);

signals:
    void patchChanged(const std::set<Archive::ObjectId>& changedUniverseIds,
                      const std::set<Archive::ObjectId>& changedControllerIds);

private:
    void markStale(std::int32_t controllerId);
    void addRouteFor(std::int32_t universeId, std::int32_t controllerId, std::uint32_t addressKind);
    void rebuildControllerRoutes();

    PatchRecordContainer m_entries;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    std::mutex m_elementMutex;
    std::map<std::int32_t, ProxyRoute> m_routes;
    std::array<Pellin::Bitvector, ControllerCount> m_pixelMatrixElements;
    std::array<Pellin::Bitvector, ControllerCount> m_controllerElements;
    Pellin::Bitvector m_staleControllers{ControllerCount};
    std::set<Archive::ObjectId> m_changedUniverseIds;
    std::set<Archive::ObjectId> m_changedControllerIds;
    std::unique_ptr<Archive::ArrayTransponder> m_controllerRelay;
};
