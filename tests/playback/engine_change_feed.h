#pragma once

// Hands every committed change of a project database to an engine, as the
// application's change handlers do: the arrays' change sets, the single
// objects the engine follows, and the end of each edit. With the end held
// back, the edit stays "in progress" for the engine until release().

#include "archive/access.h"
#include "archive/database.h"
#include "archive/transponders.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class EngineChangeFeed
{
public:
    EngineChangeFeed(PlaybackEngine& engine, Archive::DatabaseId db) : m_engine(engine), m_db(db)
    {
        for (Archive::ArrayId array :
             {2u, 3u, 4u, 5u, 6u, 8u, 9u, 14u, 15u, 19u, 23u, 30u, 31u, 32u, 33u, 36u, 38u, 43u, 45u, 46u, 47u, 48u, 52u, 53u,
              54u}) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(array, db);
            transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
                PlaybackAPI::notifyArrayChanged(m_engine, signal);
            };
            m_arrays.push_back(std::move(transponder));
        }
        for (auto [array, object] : {std::pair{0u, 0u}, std::pair{0u, 11u}, std::pair{37u, 1u}}) {
            auto transponder = std::make_unique<Archive::ObjectTransponder>(array, object, db);
            transponder->callback = [this](const Archive::ObjectChangeSignal& signal) {
                PlaybackAPI::notifyObjectChanged(m_engine, signal);
            };
            m_objects.push_back(std::move(transponder));
        }
        m_saved = Archive::getDb(db).getNotifier();
        Archive::Notifier notifier = m_saved;
        notifier.afterCommit = [this](int) {
            if (!m_holdEnd)
                PlaybackAPI::applyArchiveChanges(m_engine);
        };
        Archive::getDb(db).setNotifier(notifier);
    }
    ~EngineChangeFeed() { Archive::getDb(m_db).setNotifier(m_saved); }
    EngineChangeFeed(const EngineChangeFeed&) = delete;
    EngineChangeFeed& operator=(const EngineChangeFeed&) = delete;

    // The edits committed from now on stay in progress until release().
    void holdEnd() { m_holdEnd = true; }
    void release()
    {
        m_holdEnd = false;
        PlaybackAPI::applyArchiveChanges(m_engine);
    }

private:
    PlaybackEngine& m_engine;
    Archive::DatabaseId m_db;
    Archive::Notifier m_saved;
    std::atomic<bool> m_holdEnd{false};
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrays;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_objects;
};
